#!/usr/bin/env python3
"""Runs every command line that README.md and docs/*.md show, so that none of them goes stale.

A command line is a line of a fenced block whose info string says how it is taken:
  ```sh                   run here, in order, from a scratch directory that looks like the
                          source tree (build/linux/libfolders is the tool under test; scripts/run-main
                          runs it with set-up and build skipped); each must exit with status 0
  ```sh job               a job that builds and tests trees of its own (scripts/test-all, a preset):
                          it cannot run inside the suite it belongs to, so its programs, options and
                          presets are checked to exist, and it is listed
  ```sh windows           Windows only: listed; a libfolders.exe line is run with the linux tool,
                          which takes the same command lines
  ```sh visual-studio     Visual Studio on Windows: listed; its presets are checked to exist
  ```sh kit               a command of the kit's reference, run from the unpacked release archive:
                          listed here; pe.package runs each such line of KIT.txt, in order
and a cell of a table's "example" column, run as a ```sh line. Any other fenced block (text, c) is
no command; a fenced block without an info string is a fault, since its kind cannot be told.

  commands_test.py --root TREE --tool LIBFOLDERS [--expect FILE]

With --expect, the faults found must be exactly the lines of FILE (the fixture's way of showing
that each kind of fault is seen); otherwise any fault fails the test.
"""
import argparse
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

KINDS = {"": "run", "job": "job", "windows": "windows", "visual-studio": "visual-studio", "kit": "kit"}


def documents(root):
    pages = [os.path.join(root, "README.md")]
    docs = os.path.join(root, "docs")
    if os.path.isdir(docs):
        pages += sorted(os.path.join(docs, name) for name in os.listdir(docs) if name.endswith(".md"))
    return [page for page in pages if os.path.isfile(page)]


def command_lines(page, faults):
    """(line number, kind, command) of a page, in order."""
    found = []
    fence = None  # the info string of the open block
    table_example = None  # the column of "example" in the table being read
    name = os.path.relpath(page, ROOT)
    with open(page, encoding="utf-8") as stream:
        for number, line in enumerate(stream, 1):
            line = line.rstrip("\n")
            if fence is None and line.startswith("```"):
                info = line[3:].strip()
                if info == "":
                    faults.append(f"{name}:{number}: a fenced block without an info string (sh, sh job, sh windows, text, ...)")
                    fence = "text"
                else:
                    fence = info
                continue
            if fence is not None:
                if line.startswith("```"):
                    fence = None
                    continue
                words = fence.split()
                if words[0] != "sh" or line.strip() == "" or line.lstrip().startswith("#"):
                    continue
                mark = " ".join(words[1:])
                if mark not in KINDS:
                    faults.append(f"{name}:{number}: an sh block marked '{mark}', which is none of {sorted(k for k in KINDS if k)}")
                    continue
                found.append((number, KINDS[mark], re.sub(r"\s+#\s.*$", "", line.strip())))
                continue
            if line.startswith("|"):
                cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
                if table_example is None and "example" in cells:
                    table_example = cells.index("example")
                elif table_example is not None and table_example < len(cells):
                    code = re.fullmatch(r"`([^`]+)`", cells[table_example])
                    if code:
                        found.append((number, "run", code.group(1)))
            else:
                table_example = None
    return found


def scratch_tree(work, tool):
    """A directory that looks like the source tree, but writes go nowhere else."""
    for entry in os.listdir(ROOT):
        if entry not in ("build", ".git"):
            os.symlink(os.path.join(ROOT, entry), os.path.join(work, entry))
    os.makedirs(os.path.join(work, "build", "linux"))
    os.symlink(tool, os.path.join(work, "build", "linux", "libfolders"))


def run(command, work, tool):
    environment = dict(os.environ, LIBFOLDERS=tool)
    done = subprocess.run(["bash", "-c", command], cwd=work, env=environment, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=300)
    return done.returncode, done.stdout.decode("utf-8", "replace")


def presets():
    with open(os.path.join(ROOT, "CMakePresets.json"), encoding="utf-8") as stream:
        data = json.load(stream)
    return {kind: {p["name"] for p in data.get(kind, [])}
            for kind in ("configurePresets", "buildPresets", "testPresets", "workflowPresets")}


def check_job(command):
    """What is wrong with a job's line, taken as written: its programs, options and presets."""
    problems = []
    known = presets()
    for part in re.split(r"&&|;", command):
        words = shlex.split(part, comments=True)
        while words and re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*=.*", words[0]):
            words = words[1:]
        if not words:
            continue
        program = words[0]
        if program.startswith("scripts/"):
            path = os.path.join(ROOT, program)
            if not (os.path.isfile(path) and os.access(path, os.X_OK)):
                problems.append(f"{program} is no script of the tree")
                continue
            with open(path, encoding="utf-8") as stream:
                text = stream.read()
            for word in words[1:]:
                option = word.split("=")[0]
                if option.startswith("--") and option not in text:
                    problems.append(f"{program} knows no option {option}")
        elif program in ("cmake", "ctest"):
            kind = "configurePresets"
            if program == "ctest":
                kind = "testPresets"
            elif "--build" in words:
                kind = "buildPresets"
            elif "--workflow" in words:
                kind = "workflowPresets"
            for i, word in enumerate(words):
                if word == "--preset" and i + 1 < len(words) and words[i + 1] not in known[kind]:
                    problems.append(f"no {kind[:-1]} {words[i + 1]}")
        else:
            problems.append(f"{program} is no program this check knows (scripts/..., cmake, ctest)")
    return problems


def main():
    global ROOT
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--expect")
    arguments = parser.parse_args()
    ROOT = os.path.realpath(arguments.root)
    tool = os.path.realpath(arguments.tool)
    faults, listed, counts = [], [], {"run": 0, "job": 0}
    for page in documents(ROOT):
        name = os.path.relpath(page, ROOT)
        lines = command_lines(page, faults)
        with tempfile.TemporaryDirectory() as work:
            scratch_tree(work, tool)
            for number, kind, command in lines:
                where = f"{name}:{number}"
                if kind == "run" or (kind == "windows" and command.startswith("libfolders.exe ")):
                    as_run = command if kind == "run" else "build/linux/libfolders" + command[len("libfolders.exe"):]
                    status, output = run(as_run, work, tool)
                    counts["run"] += 1
                    if status != 0:
                        faults.append(f"{where}: {command}: status {status}")
                        print(f"--- {where}: {command}\n{output}--- status {status}", file=sys.stderr)
                if kind in ("job", "visual-studio"):
                    counts["job"] += kind == "job"
                    faults.extend(f"{where}: {command}: {problem}" for problem in check_job(command))
                if kind == "job":
                    listed.append(f"{where}: job: {command} (its programs, options and presets checked)")
                if kind == "kit":
                    listed.append(f"{where}: kit: {command} (run by pe.package in the unpacked archive)")
                if kind in ("windows", "visual-studio"):
                    ran = " (its command line run with the linux tool)" if command.startswith("libfolders.exe ") else ""
                    listed.append(f"{where}: {kind}: {command}{ran}")
    print(f"{counts['run']} command lines ran, {counts['job']} jobs were checked without running them")
    if listed:
        print("not run here, as written:")
        for line in listed:
            print("  " + line)
    if arguments.expect:
        with open(arguments.expect, encoding="utf-8") as stream:
            expected = [line.rstrip("\n") for line in stream if line.strip()]
        if sorted(faults) != sorted(expected):
            print("found:\n  " + "\n  ".join(sorted(faults)) + "\nbut the fixture holds:\n  " + "\n  ".join(sorted(expected)))
            return 1
        print(f"the fixture's {len(faults)} faults were each found, and nothing else")
        return 0
    for fault in faults:
        print("FAILED " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
