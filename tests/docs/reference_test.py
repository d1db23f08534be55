#!/usr/bin/env python3
"""Holds the tool's reference page and the README's table of commands against the tool itself.

Both come from one table (tools/libfolders/verbs.cpp), as `libfolders --help` and `libfolders help
COMMAND` print it:
  - docs/libfolders.md shows, each once in a ```text block, what `--help` prints and what `help
    COMMAND` prints for every command; no other block there starts as a usage text does;
  - `COMMAND --help` prints what `help COMMAND` prints;
  - README.md's table of commands has a row for every command, with the summary `--help` gives it
    and the example `help COMMAND` gives, run through scripts/run-main;
  - the page's table of profile.txt settings has a row for every setting the profile reader knows
    (as its refusal of an unknown one names them: tests/profiles/misspelt_setting), and no other.

  reference_test.py --root TREE --tool LIBFOLDERS [--write]

--write first rewrites the page's usage blocks with what the tool prints now (each block found by
its first line, the --help one by its list of commands).
"""
import argparse
import os
import re
import subprocess
import sys


def output(tool, *words):
    done = subprocess.run([tool, *words], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if done.returncode != 0:
        raise SystemExit(f"libfolders {' '.join(words)}: status {done.returncode}\n{done.stdout.decode()}")
    return done.stdout.decode("utf-8")


def commands_of(usage):
    """The commands of --help's usage lines, and the summary of each from its Commands section."""
    names = re.findall(r"^(?:usage:|      ) libfolders (\S+)", usage, re.MULTILINE)
    section = usage.split("\nCommands:\n", 1)[1].split("\n\n", 1)[0]
    summaries, name = {}, None
    for line in section.split("\n"):
        found = re.match(r"^  (\S+) +(.*)$", line)
        if found:
            name = found.group(1)
            summaries[name] = found.group(2)
        elif name is not None:
            summaries[name] += " " + line.strip()
    return names, summaries


def key_of(text):
    """Which of the tool's texts a usage block stands for: its first line, and whether it lists commands."""
    return text.split("\n", 1)[0], "\nCommands:\n" in text


def rewrite_blocks(page, wanted):
    """The page with each usage block replaced by the tool's text of the same key."""
    by_key = {key_of(text): text for text in wanted.values()}
    with open(page, encoding="utf-8") as stream:
        text = stream.read()
    def replaced(match):
        return "```text\n" + by_key.get(key_of(match.group(1)), match.group(1)) + "```"
    text = re.sub(r"```text\n(usage: libfolders.*?)```", replaced, text, flags=re.DOTALL)
    with open(page, "w", encoding="utf-8") as stream:
        stream.write(text)


def usage_blocks(page):
    """The texts of the page's ```text blocks that start as a usage text does."""
    blocks, kind, lines = [], None, []
    with open(page, encoding="utf-8") as stream:
        for line in stream:
            if line.startswith("```"):
                if kind is None:
                    kind, lines = line[3:].strip(), []
                    continue
                if kind == "text" and lines and lines[0].startswith("usage: libfolders"):
                    blocks.append("".join(lines))
                kind = None
                continue
            if kind is not None:
                lines.append(line)
    return blocks


def table_column(page, header):
    """The backticked first cells of the rows of the page's tables whose first header is `header`."""
    names, inside = [], False
    with open(page, encoding="utf-8") as stream:
        for line in stream:
            if not line.startswith("|"):
                inside = False
                continue
            first = line.strip().strip("|").split("|")[0].strip()
            if first == header:
                inside = True
            elif inside and re.fullmatch(r"`[^`]+`", first):
                names.append(first.strip("`"))
    return names


def known_settings(tool, root):
    done = subprocess.run([tool, "list", "--profile", os.path.join(root, "tests", "profiles", "misspelt_setting")],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    found = re.search(r'unknown setting "[^"]*" \(([^)]*)\)', done.stdout.decode("utf-8"))
    return sorted(name.strip() for name in found.group(1).split(",")) if found else None


def readme_rows(page):
    rows, example = {}, None
    with open(page, encoding="utf-8") as stream:
        for line in stream:
            if not line.startswith("|"):
                example = None
                continue
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if example is None and "example" in cells:
                example = cells.index("example")
            elif example is not None and re.fullmatch(r"`[a-z]+`", cells[0]):
                rows[cells[0].strip("`")] = (cells[1], cells[example].strip("`"))
    return rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--write", action="store_true")
    arguments = parser.parse_args()
    tool = arguments.tool
    faults = []
    usage = output(tool, "--help")
    names, summaries = commands_of(usage)
    if sorted(names) != sorted(summaries):
        faults.append(f"--help's usage lines name {names}, its Commands section {sorted(summaries)}")
    helps = {name: output(tool, "help", name) for name in names}
    for name in names:
        if output(tool, name, "--help") != helps[name]:
            faults.append(f"{name} --help differs from help {name}")

    page = os.path.join(arguments.root, "docs", "libfolders.md")
    wanted = {"--help": usage, **{"help " + name: text for name, text in helps.items()}}
    if arguments.write:
        rewrite_blocks(page, wanted)
    shown = usage_blocks(page)
    for what, text in wanted.items():
        count = shown.count(text)
        if count != 1:
            faults.append(f"docs/libfolders.md shows what libfolders {what} prints {count} times, not once")
    for block in shown:
        if block not in wanted.values():
            faults.append("docs/libfolders.md shows a usage text the tool does not print:\n" + block)

    rows = readme_rows(os.path.join(arguments.root, "README.md"))
    if sorted(rows) != sorted(names):
        faults.append(f"README.md's table of commands has {sorted(rows)}, the tool {sorted(names)}")
    for name in names:
        if name not in rows:
            continue
        summary, example = rows[name]
        if summary != summaries.get(name):
            faults.append(f"README.md's summary of {name} is \"{summary}\", the tool's \"{summaries.get(name)}\"")
        tool_example = re.search(r"^Example: libfolders (.*)$", helps[name], re.MULTILINE)
        if tool_example is None or example != "scripts/run-main " + tool_example.group(1):
            faults.append(f"README.md's example of {name} is `{example}`, the tool's "
                          f"`{tool_example.group(1) if tool_example else None}` (through scripts/run-main)")

    settings = known_settings(tool, arguments.root)
    documented = sorted(table_column(page, "setting"))
    if settings is None:
        faults.append("the profile reader's refusal of an unknown setting names no settings")
    elif documented != settings:
        faults.append(f"docs/libfolders.md's settings are {documented}, the profile reader's {settings}")

    for fault in faults:
        print("FAILED " + fault)
    print(f"{len(names)} commands: the reference page and the README agree with the tool" if not faults else
          "(reference_test.py --write rewrites the page's usage blocks from the tool)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
