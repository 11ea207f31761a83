#!/usr/bin/env bash
# The app's manifest and resources compiled by aapt against Android's framework resources
# (Debian's aapt and android-framework-res), the check this machine can make of what the APK
# carries: the package, portrait only, GLES 3, the launcher activity and the painted icon at every
# density. Then planted faults each fail it: a malformed manifest, a missing resource and a wrong
# attribute value. The package name is put in as Gradle puts its namespace in when it merges.
set -euo pipefail
android="$1"
icon_res="$2"
out="$3"
framework=/usr/share/android-framework-res/framework-res.apk
rm -rf "$out"
mkdir -p "$out"
manifest() {  # the source manifest with the package put in, then a sed expression to plant a fault
  sed -e 's|<manifest xmlns:android="http://schemas.android.com/apk/res/android"|& package="com.game.zubo.dicelane"|' \
      -e "${1:-}" "$android/app/src/main/AndroidManifest.xml"
}
compile() {  # name, manifest file; the log is kept beside
  aapt package -f -M "$2" -S "$android/app/src/main/res" -S "$icon_res" --auto-add-overlay -I "$framework" \
    --min-sdk-version 24 --target-sdk-version 34 -F "$out/$1.apk" >"$out/$1.log" 2>&1
}

manifest '' >"$out/AndroidManifest.xml"
compile app "$out/AndroidManifest.xml" || { echo "the app's manifest and resources do not compile:"; cat "$out/app.log"; exit 1; }
badging=$(aapt dump badging "$out/app.apk")
for want in "package: name='com.game.zubo.dicelane'" "sdkVersion:'24'" "targetSdkVersion:'34'" \
    "launchable-activity: name='com.game.zubo.dicelane.DicelaneActivity'" "uses-gl-es: '0x30000'" \
    "uses-feature: name='android.hardware.screen.portrait'" "uses-permission: name='android.permission.VIBRATE'" \
    "application-label:'dicelane'" "application-icon-640:'res/mipmap-xxxhdpi-v4/ic_launcher.png'" \
    "densities: '160' '240' '320' '480' '640'"; do
  grep -qF "$want" <<<"$badging" || { echo "the APK's badging lacks: $want"; echo "$badging"; exit 1; }
done
echo "the manifest and resources compile: $(grep -c . <<<"$badging") lines of badging, every one expected"

plant() {  # name, sed expression, what aapt must say
  mkdir -p "$out/$1"  # aapt takes a manifest only by its own name
  manifest "$2" >"$out/$1/AndroidManifest.xml"
  if compile "$1" "$out/$1/AndroidManifest.xml"; then echo "aapt took the planted fault ($1)"; exit 1; fi
  grep -qiE "$3" "$out/$1.log" || { echo "aapt failed on $1, but not for the planted fault:"; cat "$out/$1.log"; exit 1; }
  echo "planted $1: $(grep -m1 -iE "$3" "$out/$1.log")"
}
plant malformed 's|</application>|</applicatio>|' 'mismatched tag|not well-formed'
plant missing-resource 's|@string/app_name|@string/no_such_name|' 'No resource found'
plant wrong-attribute 's|android:screenOrientation="portrait"|android:screenOrientation="upright"|' "String types not allowed|screenOrientation"
