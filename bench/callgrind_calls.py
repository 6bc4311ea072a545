#!/usr/bin/env python3
"""Calls and inclusive instructions of functions in a callgrind output file.

Usage: callgrind_calls.py FILE [PER-FUNCTION] PATTERN...
Prints, for every function whose name contains a PATTERN, how often it was called and its
inclusive instructions per call; with PER-FUNCTION (e.g. Timer1Timer) the instructions are
also given per call of that function (per frame). Recursive calls are not counted twice."""
import re
import sys


def read(path):
    names = {}
    calls = {}  # callee -> [count, inclusive]
    current = None
    pending = None  # (callee, count) waiting for its cost line
    name_re = re.compile(r"\((\d+)\)(?: (.*))?")

    def name_of(text):
        m = name_re.match(text)
        if not m:
            return text
        if m.group(2):
            names[m.group(1)] = m.group(2)
        return names.get(m.group(1), text)

    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if pending is not None:
                parts = line.split()
                if len(parts) >= 2 and pending[0] != current:
                    entry = calls.setdefault(pending[0], [0, 0])
                    entry[0] += pending[1]
                    entry[1] += int(parts[1])
                pending = None
                continue
            if line.startswith("fn="):
                current = name_of(line[3:])
            elif line.startswith("cfn="):
                callee = name_of(line[4:])
            elif line.startswith("calls="):
                pending = (callee, int(line[6:].split()[0]))
    return calls


def main():
    args = sys.argv[1:]
    calls = read(args[0])
    per = None
    patterns = args[1:]
    if len(patterns) > 1:
        matches = [k for k in calls if patterns[0] in k]
        if matches:
            per = calls[matches[0]][0]
            patterns = patterns[1:]
    for pattern in patterns:
        for name, (count, cost) in sorted(calls.items(), key=lambda kv: -kv[1][1]):
            if pattern not in name:
                continue
            line = f"{count:8d} calls {cost // max(count, 1):10d} Ir/call"
            if per:
                line += f" {cost // per:10d} Ir/frame"
            print(f"{line}  {name[:110]}")
            break


main()
