#!/usr/bin/env python3
# tests/host/program_statics_check.py NM PROGRAM
#
# The static network tasks (one downloader, one address finder) are built by the program
# itself before its code runs, as the program file was linked: a library's object reaches a
# program only when something there refers to it, and an object left out takes its statics
# with it while every test program that names the class still has them. For each task the
# file must hold its accessor, and its source's static initialiser must stand in the list of
# constructors the run-time calls at start (__CTOR_LIST__: -1, the functions, 0), read from
# the file's own bytes. The initialiser is named after the first public function of its
# source, which is the accessor in both. Exit status 0 when both hold.
import struct, subprocess, sys

nm, program = sys.argv[1], sys.argv[2]
TASKS = {
    'downloader': '__ZN1s6system7network3win16staticDownloaderEv',
    'address finder': '__ZN1s6system7network3win15staticGipFinderEv',
}

symbols = {}
for line in subprocess.run([nm, program], capture_output=True, text=True, check=True).stdout.splitlines():
    parts = line.split()
    if len(parts) == 3:
        symbols[parts[2]] = int(parts[0], 16)

with open(program, 'rb') as f:
    image = f.read()
# PE headers: the sections' addresses and their place in the file.
pe = struct.unpack_from('<I', image, 0x3C)[0]
count = struct.unpack_from('<H', image, pe + 6)[0]
optional_size = struct.unpack_from('<H', image, pe + 20)[0]
image_base = struct.unpack_from('<I', image, pe + 24 + 28)[0]
sections = []
for i in range(count):
    at = pe + 24 + optional_size + 40 * i
    virtual_size, rva, raw_size, raw_at = struct.unpack_from('<IIII', image, at + 8)
    sections.append((image_base + rva, max(virtual_size, raw_size), raw_at))


def word_at(address):
    for start, size, raw_at in sections:
        if start <= address < start + size:
            return struct.unpack_from('<I', image, raw_at + address - start)[0]
    raise KeyError(hex(address))


constructors = []
if '___CTOR_LIST__' in symbols:
    at = symbols['___CTOR_LIST__'] + 4
    while word_at(at) not in (0, 0xFFFFFFFF):
        constructors.append(word_at(at))
        at += 4

failures = 0
for task, accessor in TASKS.items():
    # The symbol table adds one underscore to a C++ name; the initialiser's name holds it bare.
    initialiser = '__GLOBAL__sub_I_' + accessor[1:]
    held = accessor in symbols
    built = initialiser in symbols and symbols[initialiser] in constructors
    print(f'{task}: accessor {"in" if held else "NOT in"} the program, '
          f'static initialiser {"called at start" if built else "NOT called at start"}')
    failures += not (held and built)
print(f'{len(constructors)} constructors at start')
sys.exit(1 if failures or not constructors else 0)
