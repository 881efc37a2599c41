#!/usr/bin/env python3
"""The folders of src/ and which of them each may include: a one-way chain.

    engine <- records <- presentation <- quiz <- {rewards, services, notifications} <- app
    engine <- platform <- app

A folder may include itself and every folder below it in the chain, nothing else (rewards, services and
notifications do not include each other). The build gives each folder's library only the libraries it may
use, and this check names the include that breaks the chain:

    tools/include_chain.py [SRC]           every include that breaks the chain (file:line, from -> to);
                                           status 1 if there is one
    tools/include_chain.py --graph [SRC]   the include graph per folder: from-folder, to-folder, count
"""
import pathlib
import re
import sys

# What each folder may include besides itself (folders further down are listed in full).
ALLOWED = {
    "engine": set(),
    "platform": {"engine"},
    "records": {"engine"},
    "presentation": {"records", "engine"},
    "quiz": {"presentation", "records", "engine"},
    "rewards": {"quiz", "presentation", "records", "engine"},
    "services": {"quiz", "presentation", "records", "engine"},
    "notifications": {"quiz", "presentation", "records", "engine"},
    "app": {"rewards", "services", "notifications", "quiz", "presentation", "records", "engine", "platform"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def includes(src):
    """(file, line number, from-folder, to-folder) for every quoted include of a folder of src/."""
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".inc") or not path.is_file():
            continue
        from_folder = path.relative_to(src).parts[0]
        with open(path, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match or "/" not in match.group(1):
                    continue
                to_folder = match.group(1).split("/")[0]
                if (src / to_folder).is_dir():
                    yield path, number, from_folder, to_folder


def main(argv):
    graph = "--graph" in argv
    args = [a for a in argv if a != "--graph"]
    src = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent / "src")
    if not src.is_dir():
        print(f"include_chain: no folder {src}", file=sys.stderr)
        return 2
    if graph:
        counts = {}
        for _, _, from_folder, to_folder in includes(src):
            if from_folder != to_folder:
                counts[(from_folder, to_folder)] = counts.get((from_folder, to_folder), 0) + 1
        print("| from | includes (count) |\n|---|---|")
        for from_folder in sorted({f for f, _ in counts}):
            targets = sorted((t, n) for (f, t), n in counts.items() if f == from_folder)
            print(f"| {from_folder} | " + ", ".join(f"{t} ({n})" for t, n in targets) + " |")
        return 0
    broken = 0
    for path, number, from_folder, to_folder in includes(src):
        if from_folder == to_folder:
            continue
        if from_folder not in ALLOWED:
            print(f"{path}:{number}: the folder {from_folder} has no place in the chain (tools/include_chain.py)")
            broken += 1
        elif to_folder not in ALLOWED[from_folder]:
            print(f"{path}:{number}: {from_folder} -> {to_folder} breaks the chain")
            broken += 1
    if broken:
        print(f"{broken} include(s) break the chain of src/'s folders (see tools/include_chain.py)")
        return 1
    print("The includes of src/ follow the chain")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
