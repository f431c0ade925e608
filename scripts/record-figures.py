#!/usr/bin/env python3
"""Writes a benchmark's latest figures into docs/performance.md.

    some-benchmark | python3 scripts/record-figures.py NAME

The text read from standard input (paths inside the checkout written from
its top) replaces what stands between the lines
"<!-- figures NAME begin -->" and "<!-- figures NAME end -->" of
docs/performance.md, as a code block headed by the date and the machine's
cores and load, so that the document always shows what the script last
measured. The text is also passed through to standard output.
"""
import datetime
import os
import pathlib
import sys


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    name = sys.argv[1]
    figures = sys.stdin.read()
    sys.stdout.write(figures)
    root = pathlib.Path(__file__).resolve().parent.parent
    # Paths inside the checkout are written from its top, as the scripts take them.
    figures = figures.replace(str(root) + "/", "")
    document = root / "docs" / "performance.md"
    text = document.read_text(encoding="utf-8")
    begin = f"<!-- figures {name} begin -->"
    end = f"<!-- figures {name} end -->"
    if begin not in text or end not in text:
        print(f"record-figures: no section {name} in {document}", file=sys.stderr)
        return 1
    load = ", ".join(f"{value:.1f}" for value in os.getloadavg())
    stamp = datetime.datetime.now().strftime("%Y-%m-%d %H:%M")
    block = f"{begin}\nLast run {stamp}, {os.cpu_count()} cores, load average {load}:\n\n```\n{figures.rstrip()}\n```\n{end}"
    before, rest = text.split(begin, 1)
    _, after = rest.split(end, 1)
    document.write_text(before + block + after, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
