"""Saves: the store file's rows of the wrong type or beyond range, damaged and foreign files,
write-ahead-log leftovers, files that are not files, permissions, locks and huge records.
Each case says what the stored progress must be after the run."""

import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

from runner import SEED_ROWS, STORE, Case, level_of, store_rows

FRAMES = ["--headless", "--frames", "60", "--data-dir", "{data}"]
PLAY = ["--headless", "--autoplay", "--data-dir", "{data}"]
SHOW = ["--show-store", "--data-dir", "{data}"]
LEVEL, COUNT = SEED_ROWS["CurrentLevel"][1], SEED_ROWS["LevelCount"][1]


def store_of(work):
    return work / "data" / STORE


def change_rows(changes):
    """Sets (type, value) rows, or deletes those given as None, through SQLite itself."""
    def setup(work):
        db = sqlite3.connect(store_of(work))
        for key, row in changes.items():
            if row is None:
                db.execute("DELETE FROM prefs WHERE key = ?", (key,))
            else:
                db.execute("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)", (key, *row))
        db.commit()
        db.close()
    return setup


def expect_rows(level=None, count=None, keys=None, same_keys=()):
    """A check that the store holds the level and level count given (and the listed rows as
    seeded)."""
    def check(work, result):
        rows = store_rows(store_of(work))
        if isinstance(rows, str):
            return ["store: " + rows]
        problems = []
        if level is not None and level_of(rows) != level:
            problems.append(f"store: CurrentLevel {level_of(rows)!r}, expected {level}")
        if count is not None and level_of(rows, "LevelCount") != count:
            problems.append(f"store: LevelCount {level_of(rows, 'LevelCount')!r}, expected {count}")
        for key, want in (keys or {}).items():
            if rows.get(key) != want:
                problems.append(f"store: {key} is {rows.get(key)!r}, expected {want!r}")
        for key in same_keys:
            if rows.get(key) != SEED_ROWS[key]:
                problems.append(f"store: {key} is {rows.get(key)!r}, not as seeded")
        return problems
    return check


def row_cases():
    cases = []
    # (what, stored row, level the run must play and store afterwards, words of a warning)
    level_rows = [
        ("text", ("int", "abc"), 1, ("CurrentLevel",)),
        ("text holding a whole number", ("int", "5"), 5, ()),
        ("text with spaces", ("int", " 5 "), 1, ("CurrentLevel",)),
        ("a float holding a whole number", ("float", 5.0), 5, ()),
        ("a float with a fraction", ("float", 5.5), 1, ("CurrentLevel",)),
        ("a float of 1e300", ("float", 1e300), 1, ("CurrentLevel",)),
        ("a float of infinity", ("float", float("inf")), 1, ("CurrentLevel",)),
        ("a float NaN", ("float", None), 1, ("CurrentLevel",)),
        ("an integer beyond an int", ("int", 1 << 40), 1, ("CurrentLevel",)),
        ("the smallest 64-bit integer", ("int", -(1 << 63)), 1, ("CurrentLevel",)),
        ("minus five", ("int", -5), 1, ("CurrentLevel",)),
        ("zero", ("int", 0), 1, ("CurrentLevel",)),
        ("the smallest int", ("int", -2147483648), 1, ("CurrentLevel",)),
        ("NULL", ("int", None), 1, ("CurrentLevel",)),
        ("a blob", ("int", b"\x00\xff\x05"), 1, ("CurrentLevel",)),
        ("empty text", ("int", ""), 1, ("CurrentLevel",)),
        ("a megabyte of digits", ("int", "9" * (1 << 20)), 1, ("CurrentLevel",)),
        ("tagged float, held as an integer", ("float", 6), 6, ()),
        ("tagged string, holding 7", ("string", "7"), 7, ()),
        ("an unknown tag", ("bogus", 8), 8, ()),
        ("an upper-case tag", ("INT", 9), 9, ()),
        ("an empty tag", ("", 3), 3, ()),
    ]
    for what, row, level, words in level_rows:
        cases.append(Case("saves", f"CurrentLevel {what}", PLAY, "ok", words,
                          change_rows({"CurrentLevel": row}), expect_rows(level + 1, COUNT + 1),
                          progress=None, playing=True))
    # The largest level stays the largest: it is won and stored again, never wrapped.
    cases.append(Case("saves", "CurrentLevel the largest int", PLAY, "ok", (),
                      change_rows({"CurrentLevel": ("int", 2147483647)}), expect_rows(2147483647, COUNT + 1),
                      progress=None, playing=True))
    cases.append(Case("saves", "LevelCount the largest int", PLAY, "ok", (),
                      change_rows({"LevelCount": ("int", 2147483647)}), expect_rows(LEVEL + 1, 2147483647),
                      progress=None, playing=True))
    cases.append(Case("saves", "CurrentLevel missing", PLAY, "ok", (), change_rows({"CurrentLevel": None}),
                      expect_rows(2, COUNT + 1), progress=None, playing=True))
    cases.append(Case("saves", "every row missing", PLAY, "ok", (),
                      change_rows({k: None for k in SEED_ROWS}), expect_rows(2, 1), progress=None, playing=True))
    # Other rows: the run must play on from the stored level whatever they hold.
    other_rows = [
        ("LevelCount text", {"LevelCount": ("int", "many")}),
        ("LevelCount negative", {"LevelCount": ("int", -7)}),
        ("Diamonds the largest int", {"Diamonds": ("int", 2147483647)}),
        ("Diamonds negative", {"Diamonds": ("int", -2147483648)}),
        ("Diamonds text", {"Diamonds": ("string", "lots")}),
        ("LastColorIndex far past the themes", {"LastColorIndex": ("int", 1000000)}),
        ("LastColorIndex negative", {"LastColorIndex": ("int", -1000)}),
        ("LastColorIndex text", {"LastColorIndex": ("int", "blue")}),
        ("Sounds 2", {"Sounds": ("int", 2)}),
        ("Sounds negative", {"Sounds": ("int", -1)}),
        ("Sounds text", {"Sounds": ("string", "on")}),
        ("Vibration a fraction", {"Vibration": ("float", 0.5)}),
        ("Vibration NULL", {"Vibration": ("int", None)}),
        ("StoredData not JSON", {"StoredData": ("string", "{volume: loud")}),
        ("StoredData a list", {"StoredData": ("string", "[1, 2, 3]")}),
        ("StoredData empty", {"StoredData": ("string", "")}),
        ("StoredData an int", {"StoredData": ("int", 5)}),
        ("StoredData volumes of the wrong kind",
         {"StoredData": ("string", '{"dataVersion":1,"trackVolumeInPercent":"loud","soundsVolumeInPercent":null}')}),
        ("StoredData volumes beyond range",
         {"StoredData": ("string", '{"dataVersion":1,"trackVolumeInPercent":-50,"soundsVolumeInPercent":1e300}')}),
        ("StoredData a number beyond a double",
         {"StoredData": ("string", '{"dataVersion":1,"trackVolumeInPercent":1e400}')}),
        ("StoredData from a newer version", {"StoredData": ("string", '{"dataVersion":99,"somethingNew":[1,2]}')}),
        ("StoredData nested 2000 deep", {"StoredData": ("string", "[" * 2000 + "]" * 2000)}),
        ("StoredData one byte past the record limit", {"StoredData": ("string", '{"a":"' + "x" * 4092 + '"}')}),
        ("StoredData a 10 MB record", {"StoredData": ("string", "[" * (10 << 20))}),
        ("StoredData bytes not UTF-8", {"StoredData": ("string", b'{"dataVersion":1,"x":"\xff\xfe"}')}),
        ("a key with control characters", {"\x1b[31mKey\nSplit": ("string", "\x07bell\r")}),
        ("a megabyte key", {"k" * (1 << 20): ("int", 1)}),
        ("an empty key", {"": ("int", 1)}),
    ]
    for what, changes in other_rows:
        cases.append(Case("saves", what, PLAY, "ok", (), change_rows(changes), expect_rows(LEVEL + 1),
                          progress=None, playing=True))

    def many_rows(work):
        db = sqlite3.connect(store_of(work))
        db.executemany("INSERT INTO prefs (key, type, value) VALUES (?, 'int', ?)",
                       ((f"Junk{i}", i) for i in range(200000)))
        db.commit()
        db.close()

    cases.append(Case("saves", "200000 rows of junk", FRAMES, "ok", (), many_rows))
    cases.append(Case("saves", "--show-store with control characters in a row", SHOW, "ok", (),
                      change_rows({"\x1b]0;title\x07": ("string", "a\nb\x1b[2J")}),
                      lambda work, result: ["--show-store printed a control character"]
                      if any(c in result.output for c in "\x1b\x07") else []))
    return cases


def dump(path):
    """Every table and row of a database file, read from a copy, or None when it is not one."""
    with tempfile.TemporaryDirectory(prefix="pastamill-dump-") as folder:
        copy = os.path.join(folder, "copy")
        shutil.copyfile(path, copy)
        try:
            db = sqlite3.connect(copy)
            try:
                return list(db.iterdump())
            finally:
                db.close()
        except sqlite3.Error:
            return None


def same_content(kept, original):
    """The same bytes, or the same database: moving a file aside may leave it in WAL mode."""
    if kept.read_bytes() == original.read_bytes():
        return True
    before = dump(original)
    return before is not None and dump(kept) == before


def damaged(setup_file, words=(), run=FRAMES, expect="ok"):
    """A store file the game cannot use as it is: it must say so, keep the file's bytes aside
    (never delete what might be recovered), and start a store that works."""
    def setup(work):
        path = store_of(work)
        setup_file(path)
        (work / "original").write_bytes(path.read_bytes() if path.is_file() and not path.is_symlink() else b"")

    def check(work, result):
        original = (work / "original").read_bytes()
        kept = [p for p in (work / "data").iterdir() if p.name.startswith(STORE + ".corrupt-")
                and not p.name.endswith(("-wal", "-shm"))]
        problems = []
        sound = store_rows(work / "original") if original else None
        if isinstance(sound, str) and "no such table: prefs" in sound:
            sound = {}  # another program's database: the game's table may be added to it
        if isinstance(sound, dict) and not kept:
            # A sound database (odd, foreign or of another layout SQLite still reads) may be
            # used as it is: it must stay sound and keep the level it held.
            rows = store_rows(store_of(work))
            if isinstance(rows, str):
                return ["store after the run: " + rows]
            if "CurrentLevel" in sound and level_of(rows) != level_of(sound):
                return [f"store: CurrentLevel {level_of(rows)!r}, was {level_of(sound)!r}"]
            return []
        if original and not any(same_content(p, work / "original") for p in kept):
            here = store_of(work)
            if not (here.is_file() and here.read_bytes() == original):
                problems.append("the damaged file's bytes were not kept")
        rows = store_rows(store_of(work))
        if isinstance(rows, str) and run == PLAY:
            problems.append("store after the run: " + rows)
        return problems
    return setup, check


def file_cases():
    def garbage(size):
        return lambda path: path.write_bytes(bytes((i * 131 + 7) % 256 for i in range(size)))

    def truncated(fraction):
        def cut(path):
            data = path.read_bytes()
            path.write_bytes(data[:int(len(data) * fraction)])
        return cut

    def flipped(offset):
        def flip(path):
            data = bytearray(path.read_bytes())
            for i in range(offset, min(offset + 64, len(data))):
                data[i] ^= 0x5A
            path.write_bytes(bytes(data))
        return flip

    def sql(*statements):
        def run(path):
            db = sqlite3.connect(path)
            for s in statements:
                db.execute(s)
            db.commit()
            db.close()
        return run

    def foreign(path):
        path.unlink()
        sql("CREATE TABLE photos (id INTEGER PRIMARY KEY, data BLOB)",
            "INSERT INTO photos (data) VALUES (randomblob(1000))")(path)

    def two_columns(path):
        path.unlink()
        sql("CREATE TABLE prefs (key TEXT PRIMARY KEY, value)", "INSERT INTO prefs VALUES ('CurrentLevel', 4)")(path)

    def as_view(path):
        path.unlink()
        sql("CREATE TABLE real_prefs (key TEXT, type TEXT, value)",
            "INSERT INTO real_prefs VALUES ('CurrentLevel', 'int', 4)",
            "CREATE VIEW prefs AS SELECT * FROM real_prefs")(path)

    def loose_table(path):
        # An older table without its constraints: duplicate and NULL-tagged rows.
        path.unlink()
        sql("CREATE TABLE prefs (key, type, value)", "INSERT INTO prefs VALUES ('CurrentLevel', NULL, 4)",
            "INSERT INTO prefs VALUES ('CurrentLevel', 'int', 6)", "INSERT INTO prefs VALUES (NULL, 'int', 1)",
            "INSERT INTO prefs VALUES (7, 7, 7)")(path)

    def sparse(path):
        with open(path, "r+b") as f:
            f.truncate(300 << 20)

    cases = []
    for what, make, words in [
        ("an empty file", lambda p: p.write_bytes(b""), ()),
        ("100 bytes of garbage", garbage(100), (STORE,)),
        ("a megabyte of garbage", garbage(1 << 20), (STORE,)),
        ("a text file", lambda p: p.write_text("CurrentLevel = 4\n"), (STORE,)),
        ("cut to its header", truncated(0.02), (STORE,)),
        ("cut in half", truncated(0.5), (STORE,)),
        ("its header damaged", flipped(16), (STORE,)),
        ("a page damaged", flipped(2 * 4096 - 64), (STORE,)),
        ("another program's database", foreign, ()),
        ("a table of two columns", two_columns, (STORE,)),
        ("a view in place of the table", as_view, (STORE,)),
        ("a table without its constraints", loose_table, ()),
        ("grown to 300 MB of zeros", sparse, (STORE,)),
        ("a future schema version", sql("PRAGMA user_version = 999"), ()),
        ("small pages in rollback mode", lambda p: (p.unlink(), sql("PRAGMA page_size = 512",
                                                                   "PRAGMA journal_mode = DELETE",
                                                                   "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
                                                                   "type TEXT NOT NULL, value) WITHOUT ROWID",
                                                                   "INSERT INTO prefs VALUES "
                                                                   "('CurrentLevel', 'int', 4)")(p)), ()),
    ]:
        setup, check = damaged(make)
        cases.append(Case("saves", f"store {what}", FRAMES, "ok", words, setup, check, progress=None))

    # A write that fails (a trigger refusing it) must not cost the level won in this run.
    def refusing_trigger(path):
        sql("CREATE TRIGGER no_writes BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'disk says no'); END",
            "CREATE TRIGGER no_inserts BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk says no'); END")(path)

    def played_on(work, result):
        # The second level is the next one, not the first again.
        played = [line.split()[1] for line in result.output.splitlines() if line.startswith("level ")]
        problems = [] if played == [str(LEVEL), str(LEVEL + 1)] else [f"levels played {played}"]
        return problems + expect_rows(LEVEL, COUNT)(work, result)

    cases.append(Case("saves", "store whose writes all fail", PLAY + ["--levels", "2"], "ok", ("disk says no",),
                      lambda w: refusing_trigger(store_of(w)), played_on, progress=None, playing=True))
    return cases


def wal_cases():
    def wal_with(level):
        """Leaves the store as a writer killed before its checkpoint would: the new level only
        in the write-ahead log."""
        def setup(work):
            path = store_of(work)
            copy = work / "copy"
            copy.mkdir()
            script = (f"import sqlite3, shutil\n"
                      f"db = sqlite3.connect({str(path)!r})\n"
                      f"db.execute('PRAGMA wal_autocheckpoint=0')\n"
                      f"db.execute(\"UPDATE prefs SET value = {level} WHERE key = 'CurrentLevel'\")\n"
                      f"db.commit()\n"
                      f"for s in ('', '-wal'): shutil.copyfile({str(path)!r} + s, {str(copy / STORE)!r} + s)\n"
                      f"import os; os._exit(0)\n")
            subprocess.run([sys.executable, "-c", script], check=True)
            for s in ("", "-wal", "-shm"):
                if os.path.exists(str(path) + s):
                    os.unlink(str(path) + s)
            for s in ("", "-wal"):
                shutil.copyfile(str(copy / STORE) + s, str(path) + s)
        return setup

    def then(change):
        def wrap(setup):
            def both(work):
                setup(work)
                change(work)
            return both
        return wrap

    def cut_wal(work):
        wal = str(store_of(work)) + "-wal"
        data = open(wal, "rb").read()
        open(wal, "wb").write(data[:len(data) - 100])

    def garbage_wal(work):
        open(str(store_of(work)) + "-wal", "wb").write(bytes(range(256)) * 64)

    def garbage_shm(work):
        open(str(store_of(work)) + "-shm", "wb").write(bytes([0xAB]) * 32768)

    def make(suffix, kind):
        def setup(work):
            target = str(store_of(work)) + suffix
            if os.path.exists(target):
                os.unlink(target)
            if kind == "folder":
                os.mkdir(target)
            elif kind == "pipe":
                os.mkfifo(target)
            elif kind == "link":
                os.symlink("/dev/zero", target)
        return setup

    cases = [
        Case("saves", "a write-ahead log holding a newer level", FRAMES, "ok", (), wal_with(9), expect_rows(9),
             progress=None),
        Case("saves", "a write-ahead log cut short", FRAMES, "ok", (), then(cut_wal)(wal_with(9)),
             expect_rows(LEVEL), progress=None),
        Case("saves", "a write-ahead log of garbage", FRAMES, "ok", (), garbage_wal, expect_rows(LEVEL),
             progress=None),
        Case("saves", "shared memory of garbage", FRAMES, "ok", (), garbage_shm, expect_rows(LEVEL), progress=None),
        Case("saves", "shared memory of garbage beside a newer log", FRAMES, "ok", (),
             then(garbage_shm)(wal_with(9)), expect_rows(9), progress=None),
        Case("saves", "a rollback journal of garbage", FRAMES, "ok", (),
             lambda w: open(str(store_of(w)) + "-journal", "wb").write(b"\xd9\xd5\x05\xf9\x20\xa1\x63\xd7" + bytes(600)),
             expect_rows(LEVEL), progress=None),
    ]
    for suffix in ("-wal", "-shm", "-journal"):
        for kind in ("folder", "pipe", "link"):
            cases.append(Case("saves", f"the store's {suffix[1:]} file a {kind}", FRAMES, "either", (STORE,),
                              make(suffix, kind), progress=None,
                              check=lambda work, result: [] if not os.path.isfile(store_of(work))
                              or level_of(store_rows(store_of(work))) == LEVEL else ["the stored level changed"]))
    return cases


def place_cases():
    """The store's file or folder is not what it should be."""
    def at_store(make):
        def setup(work):
            path = store_of(work)
            for s in ("", "-wal", "-shm"):
                if os.path.lexists(str(path) + s):
                    os.unlink(str(path) + s)
            make(work, path)
        return setup

    def elsewhere(work, path):
        (work / "elsewhere").mkdir()
        target = work / "elsewhere" / STORE
        db = sqlite3.connect(target)
        db.execute("PRAGMA journal_mode=WAL")
        db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID")
        db.executemany("INSERT INTO prefs VALUES (?, ?, ?)", [(k, t, v) for k, (t, v) in SEED_ROWS.items()])
        db.commit()
        db.close()
        path.symlink_to(target)

    def not_data(work, _):
        shutil.rmtree(work / "data")

    def data_file(work, _):
        shutil.rmtree(work / "data")
        (work / "data").write_text("not a folder")

    def unchanged_level(work, result):
        rows = store_rows(store_of(work))
        return [] if isinstance(rows, dict) and level_of(rows) == LEVEL else [f"store now {rows!r:.80}"]

    cases = [
        Case("saves", "the store a folder", FRAMES, "ok", (STORE, "folder"), at_store(lambda w, p: p.mkdir()),
             progress=None),
        Case("saves", "the store a named pipe", FRAMES, "ok", (STORE, "pipe"), at_store(lambda w, p: os.mkfifo(p)),
             progress=None),
        Case("saves", "--show-store on a named pipe", SHOW, "refuse", (STORE,), at_store(lambda w, p: os.mkfifo(p)),
             progress=None),
        Case("saves", "the store a link to an endless device", FRAMES, "ok", (STORE,),
             at_store(lambda w, p: p.symlink_to("/dev/zero")), progress=None),
        Case("saves", "the store a dangling link", FRAMES, "ok", (), at_store(lambda w, p: p.symlink_to(
            w / "gone" / STORE)), progress=None),
        Case("saves", "the store a link to itself", FRAMES, "ok", (STORE,), at_store(lambda w, p: p.symlink_to(STORE)),
             progress=None),
        Case("saves", "the store a link to a store elsewhere", PLAY, "ok", (), at_store(elsewhere),
             lambda work, result: [] if level_of(store_rows(work / "elsewhere" / STORE)) == LEVEL + 1
             else ["the linked store did not keep the level"], progress=None, playing=True),
        Case("saves", "no data folder yet", FRAMES, "ok", (), at_store(not_data), progress=None),
        Case("saves", "the data folder a file", FRAMES, "ok", ("data",), at_store(data_file), progress=None),
        Case("saves", "--show-store with the data folder a file", SHOW, "refuse", ("data",), at_store(data_file),
             progress=None),
        Case("saves", "the data folder name too long", ["--headless", "--frames", "60", "--data-dir",
                                                       "{work}/" + "d" * 5000], "ok", (), progress=None),
    ]

    # Permissions (the sweep runs the game as an unprivileged user for them).
    def read_only_file(work):
        store_of(work).chmod(0o444)

    def read_only_folder(work):
        (work / "data").chmod(0o555)

    def unreadable(work):
        store_of(work).chmod(0)

    def untouched(work, result):
        names = sorted(p.name for p in (work / "data").iterdir())
        problems = [] if names == [STORE] else [f"the data folder now holds {names}"]
        return problems + unchanged_level(work, result)

    cases += [
        Case("saves", "a read-only store file", PLAY, "ok", (STORE,), read_only_file, untouched, progress=None,
             playing=True),
        Case("saves", "a read-only data folder", PLAY, "ok", (STORE,), read_only_folder, progress=None, playing=True,
             check=unchanged_level),
        Case("saves", "an unreadable store file", FRAMES, "ok", (STORE,), unreadable, untouched, progress=None),
        Case("saves", "--show-store on a read-only file", SHOW, "ok", (), read_only_file,
             lambda work, result: [] if "CurrentLevel = 4" in result.output else ["the level was not listed"],
             progress=None),
    ]
    return cases


HOLDERS = []


def lock_cases():
    def locked(work):
        script = (f"import sqlite3, sys, time\n"
                  f"db = sqlite3.connect({str(store_of(work))!r}, isolation_level=None)\n"
                  f"db.execute('BEGIN EXCLUSIVE')\n"
                  f"print('locked', flush=True)\n"
                  f"sys.stdin.read()\n")
        holder = subprocess.Popen([sys.executable, "-c", script], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        holder.stdout.readline()
        HOLDERS.append((work, holder))

    def release(work, result):
        for w, holder in HOLDERS:
            if w == work:
                holder.stdin.close()
                holder.wait()
        rows = store_rows(store_of(work))
        return [] if level_of(rows) == LEVEL else [f"store now {rows!r:.80}"]

    return [Case("saves", "the store locked by another program", FRAMES, "ok", (STORE,), locked, release,
                 progress=None)]


MOUNTS = []


def full_disk_cases():
    """The store on a disk with no room left: made with a small memory file system, so only
    where mounting is allowed (as root); elsewhere these cases are left out."""
    if os.geteuid() != 0 or not shutil.which("mount"):
        return []

    def setup(work):
        full = work / "full"
        full.mkdir()
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=256k", "tmpfs", str(full)], check=True,
                       capture_output=True)
        MOUNTS.append(full)
        shutil.copytree(work / "data", full / "data")
        try:
            with open(full / "filler", "wb") as f:
                while True:
                    f.write(bytes(4096))
                    f.flush()
        except OSError:
            pass

    def check(work, result):
        full = work / "full"
        rows = store_rows(full / "data" / STORE)
        subprocess.run(["umount", "-l", str(full)], capture_output=True)
        MOUNTS.remove(full)
        if isinstance(rows, str):
            return ["store: " + rows]
        return [] if level_of(rows) == LEVEL else [f"store: CurrentLevel {level_of(rows)!r}, expected {LEVEL}"]

    try:
        probe = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4k", "tmpfs", "/nonexistent-mount-probe"],
                               capture_output=True, text=True)
        if "permission denied" in probe.stderr.lower() or "only root" in probe.stderr.lower():
            return []
    except OSError:
        return []
    return [Case("saves", "the store on a full disk", ["--headless", "--autoplay", "--levels", "2", "--data-dir",
                                                      "{work}/full/data"], "ok", (STORE,), setup, check,
                 progress=None, playing=True)]


def cases():
    return row_cases() + file_cases() + wal_cases() + place_cases() + lock_cases() + full_disk_cases()
