#!/usr/bin/env python3
"""Writes scene, template and other hand-edited JSON files in the house layout: two-space indent, and any
list or object that holds no object of its own on one line when it fits (positions, sizes, curve points,
small components). Key order and numbers are kept as they are.

    scripts/format_json.py FILE...          rewrite the files
    scripts/format_json.py --check FILE...  list the files not in the layout; exit 1 if there are any
"""
import json
import sys

WIDTH = 110


def flat(value):
    """True for a value that may stand on one line: nothing inside it is an object."""
    if isinstance(value, dict):
        return all(not isinstance(v, dict) and (not isinstance(v, list) or flat(v)) for v in value.values())
    if isinstance(value, list):
        return all(not isinstance(v, dict) and (not isinstance(v, list) or flat(v)) for v in value)
    return True


def one_line(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def layout(value, indent, room):
    """`room` is the width left on the line where the value starts."""
    if not isinstance(value, (dict, list)) or not value:
        return one_line(value)
    text = one_line(value)
    if flat(value) and len(text) <= room:
        return text
    inner = indent + "  "
    if isinstance(value, dict):
        items = []
        for k, v in value.items():
            key = one_line(k) + ": "
            items.append(inner + key + layout(v, inner, WIDTH - len(inner) - len(key) - 1))
        return "{\n" + ",\n".join(items) + "\n" + indent + "}"
    items = [inner + layout(v, inner, WIDTH - len(inner) - 1) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + indent + "]"


def formatted(path):
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    return layout(doc, "", WIDTH) + "\n"


def main(args):
    check = bool(args) and args[0] == "--check"
    files = args[1:] if check else args
    if not files:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    off = []
    for path in files:
        text = formatted(path)
        with open(path, encoding="utf-8") as f:
            same = f.read() == text
        if same:
            continue
        if check:
            off.append(path)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for path in off:
        print(path + ": not in the layout of scripts/format_json.py")
    return 1 if off else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
