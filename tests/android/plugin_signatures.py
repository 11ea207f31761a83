#!/usr/bin/env python3
"""The plugin the app ships answers every call the bridge makes, by the same name and JNI signature
as the stand-in the bridge's JVM test runs against (game_services_jni_tests): a method missing or
declared otherwise in the shipped class would fail on the phone alone, with NoSuchMethodError.

usage: plugin_signatures.py BRIDGE.cpp STAND_IN.java SHIPPED.java
"""
import re
import sys

JNI = {"String": "Ljava/lang/String;", "int": "I", "boolean": "Z", "void": "V"}
DECL = re.compile(r"public\s+static\s+(\w+)\s+(\w+)\s*\(([^)]*)\)")


def signatures(java_file):
    found = {}
    text = open(java_file, encoding="utf-8").read()
    for ret, name, params in DECL.findall(text):
        types = [p.split()[0] for p in params.split(",") if p.strip()]
        if ret not in JNI or any(t not in JNI for t in types):
            continue  # not callable by the bridge (it passes only text, int and boolean)
        found.setdefault(name, []).append("(" + "".join(JNI[t] for t in types) + ")" + JNI[ret])
    return found


def main():
    bridge, stand_in, shipped = sys.argv[1:4]
    called = re.findall(r'(?:Call|CallStaticBoolean)\("(\w+)"', open(bridge, encoding="utf-8").read())
    if len(called) < 10:
        print(f"{bridge}: only {len(called)} plugin calls found; the check reads them wrongly")
        return 1
    tested, ships = signatures(stand_in), signatures(shipped)
    problems = []
    for name in called:
        if name not in tested:
            problems.append(f"{name}: the bridge calls it, but the stand-in it is tested with lacks it")
        elif ships.get(name) != tested[name]:
            problems.append(f"{name}: the shipped plugin has {ships.get(name, 'no such method')}, "
                            f"the bridge is tested against {tested[name]}")
        else:
            print(f"{name}{tested[name][0]}")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
