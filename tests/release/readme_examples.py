#!/usr/bin/env python3
"""Runs every command of the console blocks of README.md and docs/*.md and
compares what it prints with the block, so an example cannot go stale.

The rule, for whoever writes an example:
- Every ```console block is run; a line starting with "$ " is a command, and
  a line after one that ends with "\\" or "|" continues it. The lines up to
  the next command are what it prints, stdout and stderr together.
- "build/bin/" stands for the build's programs; each block runs in a fresh
  scratch folder where the repository's examples/ is reachable as
  "examples/", through bash, under the locale LOCALE below (Russian: numbers
  that follow the locale show a decimal comma).
- A line that is only "…" matches any number of lines, none included; a line
  ending in " …" matches any line that begins with the text before it.
  Everything else is compared exactly (trailing spaces count).
- A command that prints nothing (it writes a file) must print nothing and
  end with exit 0; one that may fail shows it with `; echo "exit $?"`.

Usage: readme_examples.py REPOSITORY BIN_DIR
"""

import glob
import os
import re
import subprocess
import sys
import tempfile

ELLIPSIS = "…"
LOCALE = "ru_RU.UTF-8"


def blocks(text):
    """Yields (first line number, lines) of each console block."""
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        if lines[i].strip() == "```console":
            start = i + 1
            j = start
            while lines[j].strip() != "```":
                j += 1
            yield start + 1, lines[start:j]
            i = j
        i += 1


def commands(block):
    """Splits a block into (command, expected output lines)."""
    result = []
    i = 0
    while i < len(block):
        line = block[i]
        if not line.startswith("$ "):
            raise ValueError(f"output before any command: {line!r}")
        command = [line[2:]]
        while command[-1].rstrip().endswith(("\\", "|")):
            i += 1
            command.append(block[i])
        i += 1
        expected = []
        while i < len(block) and not block[i].startswith("$ "):
            expected.append(block[i])
            i += 1
        result.append(("\n".join(command), expected))
    return result


def matches(expected, actual):
    """Compares with the block's elisions; returns the first differing
    expected line's index, or None."""

    def at(e, a):
        if e == len(expected):
            return None if a == len(actual) else e
        want = expected[e]
        if want == ELLIPSIS:
            for skip in range(a, len(actual) + 1):
                if at(e + 1, skip) is None:
                    return None
            return e
        if a == len(actual):
            return e
        if want.endswith(" " + ELLIPSIS):
            ok = actual[a].startswith(want[: -len(ELLIPSIS) - 1])
        else:
            ok = actual[a] == want
        return at(e + 1, a + 1) if ok else e

    return at(0, 0)


def run_file(path, repo, bin_dir, env):
    """Runs one file's blocks; returns (commands run, commands differing)."""
    name = os.path.relpath(path, repo)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    failures = 0
    run = 0
    for line_no, block in blocks(text):
        with tempfile.TemporaryDirectory(prefix="rigel-readme-") as scratch:
            os.symlink(os.path.join(repo, "examples"), os.path.join(scratch, "examples"))
            for command, expected in commands(block):
                script = re.sub(r"(?<![\w/])build/bin/", bin_dir + "/", command)
                done = subprocess.run(["bash", "-c", script], cwd=scratch, env=env,
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                      timeout=120)
                actual = done.stdout.decode("utf-8", "replace").split("\n")
                if actual and actual[-1] == "":
                    actual.pop()
                run += 1
                bad = matches(expected, actual)
                if not expected and done.returncode != 0:
                    bad = 0
                if bad is not None:
                    failures += 1
                    print(f"{name}:{line_no}: $ {command}")
                    print(f"  exit {done.returncode}; first differing line of the block:")
                    print(f"  want: {expected[bad] if bad < len(expected) else '(end)'}")
                    print("  got:")
                    for got in actual:
                        print(f"    {got}")
    return run, failures


def main():
    repo, bin_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    env = dict(os.environ, LC_ALL="", LANG=LOCALE, LC_NUMERIC=LOCALE)
    print(f"locale {LOCALE}")
    paths = [os.path.join(repo, "README.md")] + sorted(glob.glob(os.path.join(repo, "docs", "*.md")))
    failures = 0
    run = 0
    for path in paths:
        done, bad = run_file(path, repo, bin_dir, env)
        print(f"{os.path.relpath(path, repo)}: {done} commands run, {bad} differ")
        run += done
        failures += bad
    print(f"{run} commands run, {failures} differ")
    return 1 if failures or run == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
