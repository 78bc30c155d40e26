"""Command lines: every option with a missing, empty, negative, huge or non-numeric value,
unknown options, and combinations that contradict each other."""

import os

from runner import SEED_ROWS, STORE, Case, level_of, store_rows

DATA = ["--data-dir", "{data}"]
BAD_NUMBERS = {"empty": "", "zero": "0", "negative": "-1", "text": "abc", "a fraction": "1.5",
               "one past an int": "2147483648", "twenty digits": "99999999999999999999", "a leading space": " 5",
               "a trailing space": "5 ", "a plus sign": "+5", "hexadecimal": "0x10", "exponent": "1e3",
               "a newline": "5\n"}


def numeric_cases():
    cases = []
    for option in ("--frames", "--levels", "--from-level"):
        base = ["--headless", "--autoplay"] + DATA if option != "--frames" else ["--headless"] + DATA
        cases.append(Case("command line", f"{option} with no value", base + [option], "refuse", (option,)))
        for what, value in BAD_NUMBERS.items():
            cases.append(Case("command line", f"{option} {what}", base + [option, value], "refuse", (option,)))
    return cases


def size_cases():
    shot = ["--screenshot", "{work}/shot.png", "--frames", "2"] + DATA
    bad = {"empty": "", "zero by zero": "0x0", "one number": "540", "no width": "x960", "no height": "540x",
           "negative width": "-540x960", "negative height": "540x-960", "a capital X": "540X960",
           "three numbers": "540x960x3", "text": "bigxsmall", "one past an int": "2147483648x960",
           "spaces": "540 x 960"}
    cases = [Case("command line", "--size with no value", ["--headless", "--frames", "2"] + DATA + ["--size"],
                  "refuse", ("--size",))]
    for what, value in bad.items():
        cases.append(Case("command line", f"--size {what}", shot + ["--size", value], "refuse", ("--size",)))

    def png_size(work):
        data = (work / "shot.png").read_bytes()
        return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")

    def sized(want):
        def check(work, result):
            if not (work / "shot.png").exists():
                return ["no screenshot written"]
            return [] if png_size(work) == want else [f"the screenshot is {png_size(work)}, not {want}"]
        return check

    cases += [
        Case("command line", "--size 1x1 screenshot", shot + ["--size", "1x1"], "ok", (), check=sized((1, 1))),
        Case("command line", "--size 1x4000 screenshot", shot + ["--size", "1x4000"], "either", ("--size",)),
        # Sizes no display or graphics driver can draw: refused with a message, never a crash.
        Case("command line", "--size 100000x100000 screenshot", shot + ["--size", "100000x100000"], "refuse",
             ("100000",)),
        Case("command line", "--size 2147483647x2147483647 screenshot", shot + ["--size", "2147483647x2147483647"],
             "refuse", ("2147483647",)),
        Case("command line", "--size 46341x46341 screenshot", shot + ["--size", "46341x46341"], "refuse",
             ("46341",)),
        Case("command line", "--size 20000x20000 screenshot", shot + ["--size", "20000x20000"], "refuse",
             ("20000",)),
        Case("command line", "--size 2147483647x1 headless", ["--headless", "--frames", "5", "--size",
                                                               "2147483647x1"] + DATA, "either", ("--size",)),
    ]
    return cases


def path_cases():
    def make_dir(name):
        return lambda work: (work / name).mkdir()

    def fifo(name):
        return lambda work: os.mkfifo(work / name)

    def level_kept(work, result):
        rows = store_rows(work / "data" / STORE)
        return [] if isinstance(rows, dict) and level_of(rows) == SEED_ROWS["CurrentLevel"][1] else ["store changed"]

    def real_folder_untouched(work, result):
        home = work / "home"
        made = [str(p.relative_to(home)) for p in home.rglob("*")]
        return [f"the per-user folder was used: {made}"] if made else []

    frames = ["--headless", "--frames", "5"]
    shot = ["--frames", "2"] + DATA
    return [
        Case("command line", "--data-dir with no value", frames + ["--data-dir"], "refuse", ("--data-dir",),
             check=real_folder_untouched, progress=None),
        Case("command line", "--data-dir empty", frames + ["--data-dir", ""], "refuse", ("--data-dir",),
             check=real_folder_untouched, progress=None),
        Case("command line", "--data-dir a file", frames + ["--data-dir", "{work}/afile"], "ok", ("afile",),
             lambda work: (work / "afile").write_text("x"), progress=None),
        Case("command line", "--data-dir /dev/null", frames + ["--data-dir", "/dev/null"], "ok", ("/dev/null",),
             progress=None),
        Case("command line", "--data-dir a named pipe", frames + ["--data-dir", "{work}/pipe"], "ok", ("pipe",),
             fifo("pipe"), progress=None),
        Case("command line", "--data-dir under a file", frames + ["--data-dir", "{work}/afile/sub"], "ok", ("afile",),
             lambda work: (work / "afile").write_text("x"), progress=None),
        Case("command line", "--data-dir with a newline", frames + ["--data-dir", "{work}/two\nlines"], "ok", (),
             progress=None),
        Case("command line", "--data-dir not made yet, three deep", frames + ["--data-dir", "{work}/a/b/c"], "ok", (),
             check=lambda work, result: [] if (work / "a/b/c" / STORE).is_file() else ["no store made"],
             progress=None),
        Case("command line", "--screenshot with no value", shot + ["--screenshot"], "refuse", ("--screenshot",)),
        Case("command line", "--screenshot empty", shot + ["--screenshot", ""], "refuse", ("--screenshot",)),
        Case("command line", "--screenshot into a missing folder", shot + ["--screenshot", "{work}/no/such/shot.png"],
             "refuse", ("shot.png",)),
        Case("command line", "--screenshot onto a folder", shot + ["--screenshot", "{work}/adir"], "refuse",
             ("adir",), make_dir("adir")),
        Case("command line", "--screenshot onto a full disk", shot + ["--screenshot", "/dev/full"], "refuse",
             ("/dev/full",)),
        Case("command line", "--screenshot with --headless", shot + ["--screenshot", "{work}/s.png", "--headless"],
             "refuse", ("--screenshot", "--headless")),
        Case("command line", "--screenshot after autoplay ends", ["--autoplay", "--screenshot", "{work}/s.png",
                                                                   "--frames", "100000"] + DATA,
             "refuse", ("s.png",), check=lambda work, result: ["a screenshot was written"]
             if (work / "s.png").exists() else [], progress="played", playing=True),
        Case("command line", "--screenshot frame 1", ["--screenshot", "{work}/s.png", "--frames", "1"] + DATA, "ok",
             (), check=lambda work, result: [] if (work / "s.png").exists() else ["no screenshot"]),
    ]


def unknown_cases():
    frames = ["--headless", "--frames", "5"] + DATA
    return [Case("command line", f"unknown {what}", frames + [arg], "refuse", (arg.strip() or '""',))
            for what, arg in [("option", "--bogus"), ("short option", "-x"), ("word", "play"),
                              ("double dash", "--"), ("option with =", "--frames=5"), ("triple dash", "---headless"),
                              ("upper case", "--HEADLESS"), ("empty argument", ""), ("single dash", "-"),
                              ("control characters", "--\x1b[31mred")]]


def combination_cases():
    data = DATA
    return [
        Case("command line", "--headless alone", ["--headless"] + data, "refuse", ("--headless",)),
        Case("command line", "--from-level without --autoplay", ["--headless", "--frames", "5", "--from-level", "9"]
             + data, "refuse", ("--from-level",)),
        Case("command line", "--levels without --autoplay", ["--headless", "--frames", "5", "--levels", "9"] + data,
             "refuse", ("--levels",)),
        Case("command line", "--from-level with --autoplay", ["--headless", "--autoplay", "--from-level", "9"] + data,
             "ok", (), check=lambda work, result: [] if level_of(store_rows(work / "data" / STORE)) == 10
             else ["the level played was not stored as play stores it"], progress=None, playing=True),
        Case("command line", "--from-level the largest int", ["--headless", "--autoplay", "--from-level",
                                                              "2147483647"] + data, "ok", (),
             check=lambda work, result: [] if level_of(store_rows(work / "data" / STORE)) == 2147483647
             else ["the largest level did not stay the largest"], progress=None, playing=True),
        Case("command line", "an option given twice", ["--headless", "--frames", "5", "--frames", "7"] + data, "ok"),
        Case("command line", "--help among bad options", ["--help", "--bogus"], "refuse", ("--bogus",)),
        Case("command line", "--help", ["--help"], "ok", (), progress=None,
             check=lambda work, result: [] if "--data-dir" in result.output else ["no usage text"]),
        Case("command line", "--version with --show-store", ["--version", "--show-store"] + data, "ok"),
        Case("command line", "--show-store with --autoplay", ["--show-store", "--autoplay", "--headless"] + data,
             "either", ("--show-store",)),
        Case("command line", "--fullscreen with --headless", ["--fullscreen", "--headless", "--frames", "5"] + data,
             "either", ("--fullscreen",)),
        Case("command line", "a window without a display", ["--frames", "5"] + data, "refuse", ("video",)),
        Case("command line", "--fullscreen screenshot without a display", ["--fullscreen", "--screenshot",
                                                                           "{work}/s.png", "--frames", "2"] + data,
             "either", ("--fullscreen",)),
        Case("command line", "--show-fps and --log-startup headless", ["--show-fps", "--log-startup", "--headless",
                                                                        "--frames", "5"] + data, "ok"),
        Case("command line", "a thousand arguments", ["--headless", "--frames", "5"] + data + ["--show-fps"] * 1000,
             "ok"),
        Case("command line", "a 100 KB argument", ["--headless", "--frames", "5"] + data + ["--" + "x" * 100000],
             "refuse", ("unknown option",)),
    ]


def cases():
    return numeric_cases() + size_cases() + path_cases() + unknown_cases() + combination_cases()
