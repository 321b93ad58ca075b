#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs every `$ helvane-cli ...` example of the README and checks that each
line shown under it is printed, in order ("..." stands for lines left out).

Usage: readme_examples.py README.md path/to/helvane-cli
"""
import re
import shlex
import subprocess
import sys


def examples(text):
    """(command, shown lines) for each example: indented blocks of a
    `$ helvane-cli` line and the lines under it, up to a blank line or the
    next command."""
    found = []
    current = None
    for line in text.splitlines():
        if line.startswith("    $ helvane-cli"):
            # A comment after the command, where the shell would see one.
            command = re.sub(r"\s{2,}#.*$", "", line[len("    $ "):])
            current = (command, [])
            found.append(current)
        elif current is not None and line.startswith("    ") and line.strip():
            current[1].append(line[4:].rstrip())
        else:
            current = None
    return found


def main():
    readme, program = sys.argv[1], sys.argv[2]
    with open(readme, encoding="utf-8") as f:
        cases = examples(f.read())
    if not cases:
        print("no examples found in", readme)
        return 1
    failures = 0
    for command, shown in cases:
        args = shlex.split(command)[1:]
        run = subprocess.run([program, *args], capture_output=True, text=True, timeout=120)
        printed = [line.rstrip() for line in (run.stdout + run.stderr).splitlines()]
        at = 0
        for line in shown:
            if line.strip() == "...":
                continue
            while at < len(printed) and printed[at] != line:
                at += 1
            if at == len(printed):
                print(f"$ {command}\n  shows:   {line}\n  printed: " + "\n           ".join(printed))
                failures += 1
                break
            at += 1
        if run.returncode not in (0, 1, 2) or (not shown and run.returncode != 0):
            print(f"$ {command}\n  exit status {run.returncode}: {run.stderr.strip()}")
            failures += 1
    print(f"{len(cases)} examples, {failures} failing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
