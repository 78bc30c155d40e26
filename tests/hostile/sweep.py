#!/usr/bin/env python3
"""Feeds the built game every kind of bad input we can name (saves, settings, pictures,
command lines) and checks that each is handled soundly: no crash, no hang, no sanitizer
report, a clear message naming what was wrong, a non-zero exit where the run cannot go on,
and no lost or corrupted progress.

    tests/hostile/sweep.py [--game PATH] [--jobs N] [--family NAME] [--match TEXT] [--keep DIR] [--list]

Run it against the sanitizer build too (--game build-sanitize/src/app/pastamill). Started as
root, it runs the game as "nobody" so that file permissions mean what they say. It exits 1
when any case is unsound, listing each with what went wrong.
"""

import argparse
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.dont_write_bytecode = True  # run from the source tree: leave no caches in it
sys.path.insert(0, str(Path(__file__).resolve().parent))

import command_line_cases  # noqa: E402
import picture_cases  # noqa: E402
import save_cases  # noqa: E402
import settings_cases  # noqa: E402
from runner import SEED_ROWS, STORE, Case, Result, Sweep, special_files, write_rows  # noqa: E402

FAMILIES = ("saves", "settings", "pictures", "command line")


def make_seed(sweep):
    """A data folder whose store the game itself made, then given the seeded rows."""
    seed = sweep.work / "seed"
    seed.mkdir()
    if sweep.as_user:
        os.chown(seed, *sweep.as_user)
    result = sweep.run(["--headless", "--frames", "1", "--data-dir", str(seed)], sweep.work, timeout=60)
    if result.code != 0 or not (seed / STORE).is_file():
        sys.exit(f"the game could not make a store to start from:\n{result.output}")
    write_rows(seed / STORE, SEED_ROWS, schema=False)
    for name in os.listdir(seed):
        if name != STORE:
            os.unlink(seed / name)


def baseline(sweep):
    """One level played from the seed: the time and memory every other case is held to."""
    case = Case("baseline", "one level", ["--headless", "--autoplay", "--data-dir", "{data}"], "ok",
                progress="played", playing=True)
    work, result, problems = sweep.run_case(case, 0)
    if problems:
        sys.exit(f"the game does not play one level cleanly: {problems}\n{result.output}")
    return result


def readable_by(user, game, asset):
    uid, gid = user
    check = ["setpriv", f"--reuid={uid}", f"--regid={gid}", "--clear-groups",
             "sh", "-c", 'test -x "$1" && test -r "$2"', "check", str(game), str(asset)]
    return subprocess.run(check, capture_output=True).returncode == 0


def share_game(sweep):
    """A checkout closed to others (a private temporary folder, say): the game and its assets are
    copied into the sweep's own folder, which the unprivileged user can read."""
    shared = sweep.work / "shared"
    shared.mkdir()
    game = shared / sweep.game.name
    shutil.copy2(sweep.game, game)
    shutil.copytree(sweep.repo / "assets", shared / "assets", symlinks=True)
    for root, dirs, files in os.walk(shared):
        for name in dirs:
            os.chmod(os.path.join(root, name), 0o755)
        for name in files:
            path = os.path.join(root, name)
            if not os.path.islink(path):
                os.chmod(path, os.stat(path).st_mode | 0o444)
    os.chmod(game, 0o755)
    sweep.game = game
    sweep.shared_assets = shared / "assets"
    print(f"the checkout cannot be read by the user the game runs as: playing from a copy in {shared}",
          flush=True)


def main():
    repo = Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=str(repo / "build" / "src" / "app" / "pastamill"))
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    parser.add_argument("--family", choices=FAMILIES)
    parser.add_argument("--match", help="only cases whose name holds this text")
    parser.add_argument("--keep", help="keep the folders of unsound cases here")
    parser.add_argument("--list", action="store_true", help="list the cases and exit")
    options = parser.parse_args()

    cases = (save_cases.cases() + settings_cases.cases() + picture_cases.cases(repo)
             + command_line_cases.cases())
    if options.family:
        cases = [c for c in cases if c.family == options.family]
    if options.match:
        cases = [c for c in cases if options.match.lower() in c.name.lower()]
    if options.list:
        for c in cases:
            print(f"{c.family}: {c.name}")
        print(f"{len(cases)} cases")
        return 0

    as_user = None
    if os.geteuid() == 0:
        nobody = pwd.getpwnam("nobody")
        as_user = (nobody.pw_uid, nobody.pw_gid)
    work = Path(tempfile.mkdtemp(prefix="pastamill-hostile-"))
    os.chmod(work, 0o755)
    try:
        sweep = Sweep(options.game, repo, work, as_user=as_user)
        if as_user and not readable_by(as_user, sweep.game, repo / "assets" / "settings" / "level.json"):
            share_game(sweep)
        make_seed(sweep)
        base = baseline(sweep)
        # A sanitizer build is slower: time limits grow with the first level's time.
        sweep.scale = max(1.0, base.seconds / 4.0)
        sweep.rss_ceiling_mb = max(4 * base.peak_mb, base.peak_mb + 300)
        print(f"baseline: one level in {base.seconds:.1f} s, peak {base.peak_mb:.0f} MB; "
              f"{len(cases)} cases, {options.jobs} at a time", flush=True)

        started = time.monotonic()
        unsound = []

        def one(indexed):
            index, case = indexed
            folder = None
            try:
                folder, result, problems = sweep.run_case(case, index)
            except Exception as e:  # a fault of the sweep's own: reported, never the end of the sweep
                result, problems = Result(None, "", 0.0, 0.0), [f"the sweep could not run the case ({e!r})"]
            if problems:
                with sweep.lock:
                    unsound.append((case, problems, result))
                if options.keep and folder:
                    shutil.copytree(folder, Path(options.keep) / folder.name, symlinks=True, dirs_exist_ok=True,
                                    ignore=special_files)
            if folder:
                shutil.rmtree(folder, ignore_errors=True)
            return case, problems

        with ThreadPoolExecutor(options.jobs) as pool:
            results = list(pool.map(one, enumerate(cases, start=1)))
        for case, problems, result in sorted(unsound, key=lambda u: (u[0].family, u[0].name)):
            tail = " | ".join(line for line in result.output.strip().splitlines()[-3:])
            print(f"UNSOUND {case.family}: {case.name}: {'; '.join(problems)}\n    output: {tail[:400]!r}")
        print(f"\n{'family':14} {'cases':>6} {'sound':>6}")
        for family in FAMILIES:
            mine = [p for c, p in results if c.family == family]
            if mine:
                print(f"{family:14} {len(mine):6} {sum(1 for p in mine if not p):6}")
        print(f"{'all':14} {len(results):6} {sum(1 for _, p in results if not p):6}"
              f"   ({time.monotonic() - started:.0f} s)")
        return 1 if unsound else 0
    finally:
        for _, holder in save_cases.HOLDERS:
            if holder.poll() is None:
                holder.kill()
        for mount in list(save_cases.MOUNTS):
            subprocess.run(["umount", "-l", str(mount)], capture_output=True)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
