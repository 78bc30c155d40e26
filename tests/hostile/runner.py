"""Runs the built game once per case in a folder of its own and judges the run: no crash, no
hang, no sanitizer report, a clear message naming what was wrong, a non-zero exit where the
run cannot go on, and the stored progress as it should be afterwards."""

import os
import re
import shutil
import signal
import sqlite3
import stat
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable, Optional

# The progress every case's data folder starts with.
SEED_ROWS = {
    "CurrentLevel": ("int", 4),
    "LevelCount": ("int", 3),
    "Diamonds": ("int", 25),
    "LastColorIndex": ("int", 2),
    "Sounds": ("int", 1),
    "Vibration": ("int", 0),
    "StoredData": ("string", '{"dataVersion":1.0,"trackVolumeInPercent":60.0,"soundsVolumeInPercent":100.0}'),
}
STORE = "prefs.sqlite3"
DRAWING_CEILING_MB = 1024

SANITIZER = re.compile(r"ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error:|UndefinedBehaviorSanitizer"
                       r"|terminate called|Segmentation fault|stack smashing")


@dataclass
class Result:
    code: Optional[int]  # exit code; negative: killed by that signal; None: timed out
    output: str
    seconds: float
    peak_mb: float


@dataclass
class Case:
    family: str
    name: str
    args: list  # "{data}", "{work}" and "{assets}" stand for the case's folders
    expect: str = "refuse"  # "refuse": non-zero exit; "ok": exit 0; "either": whichever, if clean
    words: tuple = ()  # each must be in the output, so the message names what was wrong
    setup: Optional[Callable] = None  # setup(work) after the data folder and assets exist
    check: Optional[Callable] = None  # check(work, result) -> problems found
    assets: bool = False  # play from a copy of the assets (PASTAMILL_ASSETS)
    progress: Optional[str] = "same"  # "same", "played" (one level more) or None: check decides
    playing: bool = False  # plays at least a level: a longer time limit
    env: dict = field(default_factory=dict)


def store_rows(path):
    """{key: (type, value)} of a store file, or a problem text. Read from a copy of the file and
    its log, so that reading neither changes them nor waits on a pipe put in their place."""
    path = Path(path)
    if not path.is_file():
        return "not a regular file" if os.path.lexists(path) else "no store file"
    with tempfile.TemporaryDirectory(prefix="pastamill-read-") as folder:
        copy = Path(folder) / path.name
        try:
            shutil.copyfile(path, copy)
            wal = Path(str(path) + "-wal")
            if wal.is_file():
                shutil.copyfile(wal, str(copy) + "-wal")
        except OSError as e:
            return f"cannot read the store ({e})"
        return _rows_of(copy)


def _rows_of(path):
    try:
        db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
        try:
            check = db.execute("PRAGMA integrity_check").fetchone()[0]
            if check != "ok":
                return f"integrity check says {check!r}"
            return {k: (t, v) for k, t, v in db.execute("SELECT key, type, value FROM prefs")}
        finally:
            db.close()
    except sqlite3.Error as e:
        return f"cannot read the store ({e})"


def write_rows(path, rows, schema=True):
    db = sqlite3.connect(path)
    if schema:
        db.execute("PRAGMA journal_mode=WAL")
        db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
                   "WITHOUT ROWID")
    for key, (kind, value) in rows.items():
        db.execute("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)", (key, kind, value))
    db.commit()
    db.close()


def level_of(rows, key="CurrentLevel"):
    if not isinstance(rows, dict) or key not in rows:
        return None
    return rows[key][1]


class Sweep:
    def __init__(self, game, repo, work, scale=1.0, as_user=None):
        self.game = Path(game).resolve()
        self.repo = Path(repo)
        self.work = Path(work)
        self.scale = scale
        self.as_user = as_user  # (uid, gid) to run as, when started as root
        self.shared_assets = None  # the assets every case plays from unless it brings its own
        self.rss_ceiling_mb = None
        self.lock = threading.Lock()

    # The folders of one case: data/ (seeded store), home/ (so the per-user folder stays
    # inside), assets/ when asked for.
    def prepare(self, case, index):
        work = self.work / f"{index:03d}-{case.family}"
        if work.exists():
            shutil.rmtree(work)
        (work / "home").mkdir(parents=True)
        shutil.copytree(self.work / "seed", work / "data")
        if case.assets:
            shutil.copytree(self.repo / "assets", work / "assets", symlinks=True)
        if case.setup:
            case.setup(work)
        if self.as_user:
            uid, gid = self.as_user
            os.chown(work, uid, gid)
            for root, dirs, files in os.walk(work):
                for name in dirs + files:
                    os.lchown(os.path.join(root, name), uid, gid)
        return work

    def run(self, args, work, env_extra=None, timeout=30.0):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "PASTAMILL_ASSETS")}
        env.update(HOME=str(work / "home"), XDG_DATA_HOME=str(work / "home" / "share"),
                   SDL_AUDIODRIVER="dummy",
                   # The GL driver and the libraries SDL opens for a window keep allocations for
                   # the life of the process; they are not ours, so only headless runs are held
                   # to no leaks.
                   ASAN_OPTIONS=f"detect_leaks={1 if '--headless' in args else 0}:abort_on_error=0",
                   UBSAN_OPTIONS="print_stacktrace=1")
        if self.shared_assets:
            env["PASTAMILL_ASSETS"] = str(self.shared_assets)
        env.update(env_extra or {})
        out_path = work / "output.txt"
        command = [str(self.game)] + args
        if self.as_user:
            uid, gid = self.as_user
            command = ["setpriv", f"--reuid={uid}", f"--regid={gid}", "--clear-groups"] + command
        peak_path = work / "peak.txt"
        command = [sys.executable, str(Path(__file__).resolve().parent / "measure.py"), str(peak_path)] + command
        started = time.monotonic()
        with open(out_path, "wb") as out:
            process = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                       env=env, cwd=work, start_new_session=True)
            timed_out = threading.Event()

            def stop():
                timed_out.set()
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass

            timer = threading.Timer(timeout * self.scale, stop)
            timer.start()
            _, status, usage = os.wait4(process.pid, 0)
            timer.cancel()
            process.returncode = os.waitstatus_to_exitcode(status)
        seconds = time.monotonic() - started
        output = out_path.read_bytes().decode("utf-8", "replace")
        code = None if timed_out.is_set() else process.returncode
        try:
            peak_kb = float(peak_path.read_text())
            peak_path.unlink()
        except (OSError, ValueError):
            peak_kb = 0.0
        return Result(code, output, seconds, peak_kb / 1024.0)

    def judge(self, case, work, result):
        problems = []
        shown = result.output.lower()
        if result.code is None:
            problems.append("hung (killed at the time limit)")
        elif result.code < 0:
            problems.append(f"crashed (signal {signal.Signals(-result.code).name})")
        if SANITIZER.search(result.output):
            problems.append("sanitizer or runtime report")
        if result.code is not None and result.code >= 0:
            if case.expect == "refuse" and result.code == 0:
                problems.append("exit 0 although the run could not do what was asked")
            if case.expect == "ok" and result.code != 0:
                problems.append(f"exit {result.code} on input that should play")
            if case.expect == "refuse" or (case.expect == "either" and result.code != 0):
                missing = [w for w in case.words if w.lower() not in shown]
                if missing:
                    problems.append("the message does not name " + ", ".join(repr(w) for w in missing))
                if result.code > 128:
                    problems.append(f"exit {result.code} (an abort)")
        ceiling = self.rss_ceiling_mb
        if ceiling and "--headless" not in case.args:
            # Drawing in software (offscreen) holds some hundreds of MB of the driver's own,
            # growing over the first levels played before it levels off.
            ceiling = max(ceiling, DRAWING_CEILING_MB)
        if ceiling and result.peak_mb > ceiling:
            problems.append(f"peak memory {result.peak_mb:.0f} MB (ceiling {ceiling:.0f} MB)")
        if case.progress:
            rows = store_rows(work / "data" / STORE)
            if isinstance(rows, str):
                problems.append("store: " + rows)
            else:
                seeded_level, seeded_count = SEED_ROWS["CurrentLevel"][1], SEED_ROWS["LevelCount"][1]
                want = (seeded_level, seeded_count) if case.progress == "same" else (seeded_level + 1, seeded_count + 1)
                got = (level_of(rows), level_of(rows, "LevelCount"))
                if got != want:
                    problems.append(f"store: level and level count {got}, expected {want}")
        if case.check and result.code is not None:
            problems += case.check(work, result) or []
        return problems

    def run_case(self, case, index):
        work = self.prepare(case, index)
        args = [a.replace("{data}", str(work / "data")).replace("{work}", str(work))
                .replace("{assets}", str(work / "assets")) for a in case.args]
        env = dict(case.env)
        if case.assets:
            env["PASTAMILL_ASSETS"] = str(work / "assets")
        result = self.run(args, work, env, timeout=240.0 if case.playing else 30.0)
        return work, result, self.judge(case, work, result)


def special_files(folder, names):
    """copytree's ignore: pipes, sockets and devices, which cannot be copied (a pipe would wait)."""
    out = []
    for name in names:
        try:
            mode = os.lstat(os.path.join(folder, name)).st_mode
        except OSError:
            continue
        if not (stat.S_ISREG(mode) or stat.S_ISDIR(mode) or stat.S_ISLNK(mode)):
            out.append(name)
    return out
