#!/usr/bin/env bash
# The app's own Java (the activity and the plugin class) compiled by the JDK's javac, warnings as
# errors, against small stand-ins (tests/android/stand-ins) for the members of Android's platform
# classes and of SDL's activity that it uses, since this machine has neither android.jar nor SDL's
# Java glue. It proves the sources are valid Java 17 that uses those members as the stand-ins
# declare them (copied from the platform's and SDL 2.26's published signatures); not that the real
# android.jar agrees, which only the Gradle build can show.
set -euo pipefail
src="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
javac -Xlint:all -Werror --release 17 -d "$out" $(find "$src/tests/android/stand-ins" -name '*.java') \
  "$src/android/app/src/main/java/com/game/zubo/dicelane/DicelaneActivity.java" \
  "$src/android/app/src/main/java/com/game/zubo/androidbase/AndroidBase.java"
# The bridge finds the plugin's methods by name and signature: list them as the VM sees them.
javap -s -public -cp "$out" com.game.zubo.androidbase.AndroidBase | grep -A1 "public static" | grep -E "public static|descriptor"
