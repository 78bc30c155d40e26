"""Broken settings files: each file in assets/settings missing, empty, not JSON, not a file,
too large, and each of its fields missing, of the wrong kind or beyond any sane value."""

import json
import os

from runner import Case

FRAMES = ["--headless", "--frames", "60", "--data-dir", "{data}"]

# The fields of each file and the form each takes.
FIELDS = {
    "level.json": {
        "cargoPosition": "vec3", "cargoStartPosition": "vec3", "cargoEndPosition": "vec3",
        "pastaSpawnZOffset": "number", "pastaSpeed": "number", "pastaPartDeltaZOffset": "number",
        "sliceAbleDelay": "number", "maxPastaDistance": "number", "progressPastaPartsNum": "int",
        "cargoMoveOutDelay": "number", "pastaPartSizeMultiplier": "number",
        "handleRotationSpeedMultiplier": "number", "targetCargoNum": "int", "pastaPartImpulse": "vec3",
        "minPastaPartTorqueImpulseX": "number", "maxPastaPartTorqueImpulseX": "number",
    },
    "knives.json": {
        "circleKnifeRotationSpeed": "number", "linearKnifeSpeed": "number",
        "slideControlsSpeedMultiplier": "number", "circleKnifeSlideSpeedMultiplier": "number",
        **{f"{k}Knife{p}": "vec3" for k in ("horizontal", "vertical", "diagonal")
           for p in ("Position", "Rotation", "EndPosition")},
    },
    "themes.json": {"backColors": "colours", "foundationColors": "colours", "cargoColors": "colours"},
    "ads.json": {"adUnitId": "text", "bannerAdUnitId": "text"},
}

# Values no field of the form may take, as JSON text.
BAD_VALUES = {
    "number": {"text": '"1"', "null": "null", "true": "true", "list": "[1]", "1e30": "1e30", "-1e30": "-1e30",
               "1e39": "1e39", "1e400": "1e400", "-1e400": "-1e400"},
    "int": {"text": '"3"', "null": "null", "fraction": "2.5", "1e30": "1e30", "-5": "-5",
            "2147483648": "2147483648", "1e400": "1e400", "huge integer": "123456789012345678901234567890"},
    "vec3": {"number": "5", "two": "[1, 2]", "four": "[1, 2, 3, 4]", "text inside": '[1, "a", 3]',
             "null inside": "[1, null, 3]", "nested": "[[1, 2, 3]]", "1e30 inside": "[1e30, 0, 0]",
             "-1e39 inside": "[0, -1e39, 0]", "1e400 inside": "[0, 0, 1e400]", "empty": "[]"},
    "colours": {"not a list": "5", "empty": "[]", "two parts": "[[0.5, 0.5]]", "five parts": "[[0, 0, 0, 0, 0]]",
                "above 1": "[[1.5, 0, 0]]", "below 0": "[[0, -0.1, 0]]", "text": '[["red", 0, 0]]',
                "not nested": "[0.5, 0.5, 0.5]", "1e400": "[[1e400, 0, 0]]"},
    "text": {"number": "5", "null": "null", "list": '["a"]'},
}


def replace_field(name, field, text):
    def setup(work):
        path = work / "assets" / "settings" / name
        content = path.read_text()
        document = json.loads(content)
        if text is None:
            del document[field]
            path.write_text(json.dumps(document, indent=2))
        else:
            document[field] = "@@"
            path.write_text(json.dumps(document, indent=2).replace('"@@"', text))
    return setup


def write(name, data):
    def setup(work):
        path = work / "assets" / "settings" / name
        path.unlink()
        if isinstance(data, str):
            data_bytes = data.encode()
        else:
            data_bytes = data
        path.write_bytes(data_bytes)
    return setup


def transform(name, change):
    def setup(work):
        path = work / "assets" / "settings" / name
        text = path.read_text()
        path.unlink()
        change(path, text)
    return setup


def whole_file_cases(name):
    def big(path, text):
        # Valid JSON, but padded to far more than any settings file holds.
        path.write_text(text + " " * (1 << 20))

    def sparse(path, text):
        with open(path, "wb") as f:
            f.write(text.encode())
            f.truncate(200 << 20)

    def fifo(path, text):
        os.mkfifo(path)

    def endless(path, text):
        path.symlink_to("/dev/zero")

    def dangling(path, text):
        path.symlink_to(path.parent / "nowhere.json")

    def loop(path, text):
        path.symlink_to(path.name)

    def unreadable(path, text):
        path.write_text(text)
        path.chmod(0)

    cases = [
        ("missing", transform(name, lambda p, t: None), ()),
        ("empty", write(name, ""), ()),
        ("only spaces", write(name, "   \n\t  "), ()),
        ("plain text", write(name, "speed = 3\n"), ()),
        ("cut in half", transform(name, lambda p, t: p.write_text(t[:len(t) // 2])), ()),
        ("a list at the top", write(name, "[1, 2, 3]"), ()),
        ("a number at the top", write(name, "5"), ()),
        ("null at the top", write(name, "null"), ()),
        ("text after the object", transform(name, lambda p, t: p.write_text(t + " trailing")), ()),
        ("a comment", transform(name, lambda p, t: p.write_text("// tuned by hand\n" + t)), ()),
        ("NaN", transform(name, lambda p, t: p.write_text(t.replace(":", ": NaN, \"x\":", 1))), ()),
        ("Infinity", transform(name, lambda p, t: p.write_text(t.replace(":", ": Infinity, \"x\":", 1))), ()),
        ("bytes not UTF-8", transform(name, lambda p, t: p.write_bytes(t.encode().replace(b'"', b'"\xff\xfe', 1))),
         ()),
        ("a zero byte", transform(name, lambda p, t: p.write_bytes(t.encode()[:5] + b"\0" + t.encode()[5:])), ()),
        ("lists nested 30000 deep", write(name, "[" * 30000 + "]" * 30000), ()),
        ("objects nested 20000 deep", write(name, '{"a":' * 20000 + "1" + "}" * 20000), ()),
        ("1 MB of padding", transform(name, big), ("bytes",)),
        ("200 MB sparse file", transform(name, sparse), ("bytes",)),
        ("a folder", transform(name, lambda p, t: p.mkdir()), ()),
        ("a named pipe", transform(name, fifo), ()),
        ("a link to an endless device", transform(name, endless), ()),
        ("a dangling link", transform(name, dangling), ()),
        ("a link to itself", transform(name, loop), ()),
        ("unreadable", transform(name, unreadable), ()),
    ]
    return [Case("settings", f"{name}: {what}", FRAMES, "refuse", (name,) + words, setup, assets=True)
            for what, setup, words in cases]


def accepted_cases():
    """Odd files that are still good settings: they must play."""
    def bom(path, text):
        path.write_bytes(b"\xef\xbb\xbf" + text.encode())

    def crlf(path, text):
        path.write_text(text.replace("\n", "\r\n"))

    def extra(path, text):
        document = json.loads(text)
        document["aFieldFromANewerVersion"] = {"nested": [1, 2, 3]}
        path.write_text(json.dumps(document))

    def duplicate(path, text):
        path.write_text(text.replace("{", '{"circleKnifeRotationSpeed": 1e30,', 1))

    return [
        Case("settings", "level.json: a byte-order mark", FRAMES, "ok", (), transform("level.json", bom), assets=True),
        Case("settings", "knives.json: Windows line ends", FRAMES, "ok", (), transform("knives.json", crlf),
             assets=True),
        Case("settings", "themes.json: an unknown field", FRAMES, "ok", (), transform("themes.json", extra),
             assets=True),
        # The later of two equal keys is the one read; the absurd first one must not matter.
        Case("settings", "knives.json: a field given twice", FRAMES, "either", ("knives.json",),
             transform("knives.json", duplicate), assets=True),
    ]


def field_cases():
    cases = []
    for name, fields in FIELDS.items():
        for field, form in fields.items():
            cases.append(Case("settings", f"{name}: {field} missing", FRAMES, "refuse", (name, field),
                              replace_field(name, field, None), assets=True))
            for what, text in BAD_VALUES[form].items():
                cases.append(Case("settings", f"{name}: {field} {what}", FRAMES, "refuse", (name, field),
                                  replace_field(name, field, text), assets=True))
    return cases


def playability_cases():
    """Values each in range whose combination could not make a level that ends."""
    def fields_of(name):
        def with_fields(**changes):
            def change(path, text):
                document = json.loads(text)
                document.update(changes)
                path.write_text(json.dumps(document))
            return transform(name, change)
        return with_fields

    level = fields_of("level.json")
    themes = fields_of("themes.json")

    return [
        Case("settings", "level.json: no pasta speed", FRAMES, "refuse", ("level.json", "pastaSpeed"),
             level(pastaSpeed=0), assets=True),
        Case("settings", "level.json: no trucks", FRAMES, "refuse", ("level.json", "targetCargoNum"),
             level(targetCargoNum=0), assets=True),
        Case("settings", "level.json: torque range upside down", FRAMES, "refuse",
             ("level.json", "minPastaPartTorqueImpulseX"),
             level(minPastaPartTorqueImpulseX=300000, maxPastaPartTorqueImpulseX=100000), assets=True),
        Case("settings", "level.json: pasta stops behind where it starts", FRAMES, "refuse",
             ("level.json", "maxPastaDistance"), level(maxPastaDistance=10), assets=True),
        Case("settings", "level.json: one part fills a truck", FRAMES, "refuse", ("level.json", "progressPastaPartsNum"),
             level(progressPastaPartsNum=1), assets=True),
        Case("settings", "themes.json: fewer foundation colours than themes", FRAMES, "refuse",
             ("themes.json", "foundationColors"), themes(foundationColors=[[0.5, 0.5, 0.5]]), assets=True),
        Case("settings", "themes.json: fewer truck colours than themes", FRAMES, "refuse",
             ("themes.json", "cargoColors"), themes(cargoColors=[[0.5, 0.5, 0.5]]), assets=True),
        Case("settings", "themes.json: a single theme", ["--headless", "--autoplay", "--data-dir", "{data}"], "ok", (),
             themes(backColors=[[0.5, 0.5, 0.9]]), assets=True, progress="played", playing=True),
    ]


def cases():
    out = []
    for name in FIELDS:
        out += whole_file_cases(name)
    out += field_cases() + playability_cases() + accepted_cases()
    return out
