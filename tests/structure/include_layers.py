#!/usr/bin/env python3
"""Checks the #include lines of every folder of the tree:
- a file includes a neighbour in its own folder by name and every other file of the tree by its
  path from the root ("platform/database/Database.h"), never through an include directory;
- includes point downward: each layer includes only the layers it may use (LAYERS);
- no two folders include each other.
Prints each offence; exit 1 on any."""
import collections
import os
import re
import sys

ROOT = sys.argv[1]
# What each layer may include besides itself.
LAYERS = {
    "platform": ["platform"],
    "platform/contracts": ["platform"],
    "hosts": ["platform", "platform/contracts"],
    "modules": ["platform", "platform/contracts", "modules"],
    "addins": ["platform", "platform/contracts", "modules"],
    "shell": ["platform", "platform/contracts"],
    "tools": ["platform", "platform/contracts", "hosts", "modules", "addins"],
    "track": ["platform"],
    "tests": ["platform", "platform/contracts", "hosts", "modules", "addins", "shell", "tools", "track"],
    "bench": ["platform", "platform/contracts", "hosts", "modules", "addins", "shell", "tools", "track", "tests"],
    "fuzz": ["platform", "platform/contracts", "shell"],
}
# Single folders a layer may use beyond its layers: the form host prints a note's print file as
# the note module lays it out; the tracking service reads the centre as the data exchange does.
EXCEPTIONS = {
    "hosts": ["modules/cnote/print/"],
    "track": ["addins/sync/core/"],
}
# Folders with subfolders of their own: a folder is top/sub (platform/database, modules/cnote).
NESTED = ("platform", "modules", "shell", "addins", "tests")


def folder_of(rel):
    parts = rel.split("/")
    if parts[0] in NESTED and len(parts) > 2:
        return parts[0] + "/" + parts[1]
    return parts[0]


def layer_of(folder):
    return folder if folder == "platform/contracts" else folder.split("/")[0]


files = {}
for top in sorted({layer.split("/")[0] for layer in LAYERS}):
    for dirpath, _, names in os.walk(os.path.join(ROOT, top)):
        for name in names:
            if name.endswith((".h", ".cpp")):
                rel = os.path.relpath(os.path.join(dirpath, name), ROOT)
                files[rel] = folder_of(rel)

by_name = collections.defaultdict(list)
for rel in files:
    by_name[os.path.basename(rel)].append(rel)

edges = collections.defaultdict(set)
offences = []
for rel, folder in sorted(files.items()):
    with open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
            if not m:
                continue
            name = m.group(1)
            here = os.path.normpath(os.path.join(os.path.dirname(rel), name))
            if "/" not in name and here in files:
                target = here
            elif name in files:
                target = name
            else:
                if by_name.get(os.path.basename(name)):
                    offences.append(f"{rel}:{number}: bare include \"{name}\": name it by its path from the root")
                continue
            tfolder = files[target]
            if tfolder == folder:
                continue
            edges[folder].add(tfolder)
            layer, tlayer = layer_of(folder), layer_of(tfolder)
            if any(target.startswith(p) for p in EXCEPTIONS.get(layer, [])):
                continue
            if tlayer != layer and tlayer not in LAYERS[layer]:
                offences.append(f"{rel}:{number}: includes {target} ({layer} may not use {tlayer})")

for a in sorted(edges):
    for b in sorted(edges[a]):
        if a < b and a in edges.get(b, ()):
            offences.append(f"folders include each other: {a} <-> {b}")

for offence in offences:
    print(offence)
sys.exit(1 if offences else 0)
