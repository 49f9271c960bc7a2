#!/usr/bin/env python3
"""Checks that #include lines point downward: platform <- contracts <- hosts, modules, shell,
addins, tools (of the modules, hosts use only the note's print layout); and that no two folders
include each other. Prints each offence; exit 1 on any."""
import collections
import os
import re
import sys

ROOT = sys.argv[1]
TOPS = ["platform", "hosts", "modules", "shell", "addins", "tools"]
# What each layer may include besides itself (prefixes of folders).
ALLOWED = {
    "platform/contracts": ["platform"],
    "platform": ["platform"],
    # the form host prints a note's print file as the note module lays it out
    "hosts": ["platform", "modules/cnote/print"],
}


def folder_of(rel):
    parts = rel.split("/")
    if parts[0] in ("platform", "shell", "modules", "addins") and len(parts) > 2:
        return parts[0] + "/" + parts[1]
    return parts[0]


def layer_of(folder):
    if folder == "platform/contracts":
        return folder
    return folder.split("/")[0]


files = {}
for top in TOPS:
    for dirpath, _, names in os.walk(os.path.join(ROOT, top)):
        for name in names:
            if name.endswith((".h", ".cpp")):
                rel = os.path.relpath(os.path.join(dirpath, name), ROOT)
                files[rel] = folder_of(rel)

by_suffix = collections.defaultdict(list)
for rel in files:
    parts = rel.split("/")
    for i in range(len(parts)):
        by_suffix["/".join(parts[i:])].append(rel)

edges = collections.defaultdict(set)
offences = []
for rel, folder in files.items():
    with open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(r'\s*#include\s+"([^"]+)"', line)
            if not m:
                continue
            candidates = by_suffix.get(m.group(1), [])
            same = [c for c in candidates if os.path.dirname(c) == os.path.dirname(rel)]
            target = (same or candidates or [None])[0]
            if not target or files[target] == folder:
                continue
            edges[folder].add(files[target])
            allowed = ALLOWED.get(folder if folder == "platform/contracts" else layer_of(folder))
            tfolder = files[target]
            if allowed is not None:
                ok = any(tfolder == a or tfolder.startswith(a + "/") or target.startswith(a + "/") for a in allowed)
                if layer_of(folder) == "platform" and tfolder == "platform/contracts":
                    ok = False
                if not ok:
                    offences.append(f"{rel}: includes {target} ({folder} -> {tfolder})")

for a in sorted(edges):
    for b in sorted(edges[a]):
        if a < b and a in edges.get(b, ()):
            offences.append(f"folders include each other: {a} <-> {b}")

for offence in offences:
    print(offence)
sys.exit(1 if offences else 0)
