#pragma once
// The app's Java VM on a phone, the one SDL's activity runs the game in, for the bridges that call
// into the app's Java code; null on every other platform. Its type is JNI's JavaVM*, passed as a
// void pointer so that this header needs no <jni.h>.

namespace eng {

void* AndroidJavaVm();

}  // namespace eng
