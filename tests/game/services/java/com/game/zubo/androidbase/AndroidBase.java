// A stand-in for the game's Android plugin class, with the same name and the same static methods:
// it records each call, with its arguments in the order received, for the bridge's test to read.
package com.game.zubo.androidbase;

import java.util.ArrayList;
import java.util.List;

public final class AndroidBase {
    private static final List<String> calls = new ArrayList<>();
    // What IsLaterTo19 answers; the test sets it.
    public static boolean laterTo19 = false;

    private static void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(", ");
            Object a = args[i];
            if (a instanceof String) line.append('"').append(a).append('"');
            else line.append(a);
        }
        calls.add(line.append(')').toString());
    }

    // Every call recorded since the last time, one a line, and forgets them.
    public static String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static void JumpToMarket() { record("JumpToMarket"); }
    public static void JumpToMarketByPackageName(String packageName, boolean isGoogle) {
        record("JumpToMarketByPackageName", packageName, isGoogle);
    }
    public static void SetRepeatNotification(String ticker, String title, String text, int id, int delay) {
        record("SetRepeatNotification", ticker, title, text, id, delay);
    }
    public static void SetNotification(String ticker, String title, String text, int id, int delayDay) {
        record("SetNotification", ticker, title, text, id, delayDay);
    }
    public static void SetHourNotification(String ticker, String title, String text, int id, int delayHour) {
        record("SetHourNotification", ticker, title, text, id, delayHour);
    }
    public static void ClearShowingNotification() { record("ClearShowingNotification"); }
    public static void CancelPendingNotification(int id) { record("CancelPendingNotification", id); }
    public static boolean IsLaterTo19() {
        record("IsLaterTo19");
        return laterTo19;
    }
    public static void CopyString(String text) { record("CopyString", text); }
    public static void setVibrator(int index) { record("setVibrator", index); }
    public static void Throws() { throw new IllegalStateException("the plugin failed"); }
}
