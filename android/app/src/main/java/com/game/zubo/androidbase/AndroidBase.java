package com.game.zubo.androidbase;

import android.app.Activity;
import android.app.AlarmManager;
import android.app.Notification;
import android.app.NotificationChannel;
import android.app.NotificationManager;
import android.app.PendingIntent;
import android.content.BroadcastReceiver;
import android.content.ClipData;
import android.content.ClipboardManager;
import android.content.Context;
import android.content.Intent;
import android.net.Uri;
import android.os.Build;
import android.os.SystemClock;
import android.os.VibrationEffect;
import android.os.Vibrator;

/**
 * The game's plugin: static methods the native game calls by name over JNI (game/services'
 * JniAndroidPlugin), with the arguments in the order and of the types the game passes: text as
 * String, whole numbers as int, flags as boolean. Every call comes from SDL's game thread; what
 * must run on the phone's UI thread is posted there. Failures are the plugin's own and are not
 * reported back (only IsLaterTo19 answers).
 */
public final class AndroidBase {
    private static final String CHANNEL = "dicelane";
    private static final long DAY_MS = 24L * 60 * 60 * 1000;
    private static final long HOUR_MS = 60L * 60 * 1000;
    private static Activity activity;

    private AndroidBase() {}

    /** The game's activity, given before the native game starts. */
    public static void attach(Activity owner) {
        activity = owner;
    }

    public static void JumpToMarket() {
        JumpToMarketByPackageName(activity.getPackageName(), true);
    }

    public static void JumpToMarketByPackageName(String packageName, boolean isGoogle) {
        final Uri page = isGoogle ? Uri.parse("market://details?id=" + packageName)
                                  : Uri.parse("https://play.google.com/store/apps/details?id=" + packageName);
        final Intent intent = new Intent(Intent.ACTION_VIEW, page);
        intent.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
        activity.runOnUiThread(() -> activity.startActivity(intent));
    }

    /** A notification every `delay` days from now, until cancelled by its id. */
    public static void SetRepeatNotification(String ticker, String title, String text, int id, int delay) {
        schedule(ticker, title, text, id, Math.max(1, delay) * DAY_MS, true);
    }

    /** A notification `delayDay` days from now. */
    public static void SetNotification(String ticker, String title, String text, int id, int delayDay) {
        schedule(ticker, title, text, id, Math.max(0, delayDay) * DAY_MS, false);
    }

    /** A notification `delayHour` hours from now. */
    public static void SetHourNotification(String ticker, String title, String text, int id, int delayHour) {
        schedule(ticker, title, text, id, Math.max(0, delayHour) * HOUR_MS, false);
    }

    public static void ClearShowingNotification() {
        notifications(activity).cancelAll();
    }

    public static void CancelPendingNotification(int id) {
        alarms().cancel(pending(activity, "", "", "", id, 0));
    }

    /** Whether the phone runs a platform later than level 19 (every phone the app installs on). */
    public static boolean IsLaterTo19() {
        return Build.VERSION.SDK_INT > 19;
    }

    public static void CopyString(String text) {
        activity.runOnUiThread(() -> {
            ClipboardManager clipboard = (ClipboardManager) activity.getSystemService(Context.CLIPBOARD_SERVICE);
            clipboard.setPrimaryClip(ClipData.newPlainText("dicelane", text));
        });
    }

    /** One short pulse, `index` × 8 milliseconds long (the game asks for 5: 40 ms). */
    public static void setVibrator(int index) {
        Vibrator vibrator = (Vibrator) activity.getSystemService(Context.VIBRATOR_SERVICE);
        if (vibrator == null || !vibrator.hasVibrator()) {
            return;
        }
        long ms = Math.max(1, index) * 8L;
        if (Build.VERSION.SDK_INT >= 26) {
            vibrator.vibrate(VibrationEffect.createOneShot(ms, VibrationEffect.DEFAULT_AMPLITUDE));
        } else {
            vibrator.vibrate(ms);
        }
    }

    private static AlarmManager alarms() {
        return (AlarmManager) activity.getSystemService(Context.ALARM_SERVICE);
    }

    private static NotificationManager notifications(Context context) {
        return (NotificationManager) context.getSystemService(Context.NOTIFICATION_SERVICE);
    }

    private static PendingIntent pending(Context context, String ticker, String title, String text, int id, long repeatMs) {
        Intent intent = new Intent(context, Shower.class)
                .putExtra("ticker", ticker).putExtra("title", title).putExtra("text", text)
                .putExtra("id", id).putExtra("repeat", repeatMs);
        return PendingIntent.getBroadcast(context, id, intent,
                PendingIntent.FLAG_UPDATE_CURRENT | PendingIntent.FLAG_IMMUTABLE);
    }

    private static void schedule(String ticker, String title, String text, int id, long afterMs, boolean repeat) {
        long at = SystemClock.elapsedRealtime() + afterMs;
        PendingIntent show = pending(activity, ticker, title, text, id, repeat ? afterMs : 0);
        if (repeat) {
            alarms().setInexactRepeating(AlarmManager.ELAPSED_REALTIME, at, afterMs, show);
        } else {
            alarms().set(AlarmManager.ELAPSED_REALTIME, at, show);
        }
    }

    /** Shows a scheduled notification when its alarm goes off; declared in the manifest. */
    public static final class Shower extends BroadcastReceiver {
        @Override
        public void onReceive(Context context, Intent intent) {
            NotificationManager manager = notifications(context);
            Notification.Builder builder;
            if (Build.VERSION.SDK_INT >= 26) {
                manager.createNotificationChannel(
                        new NotificationChannel(CHANNEL, "dicelane", NotificationManager.IMPORTANCE_DEFAULT));
                builder = new Notification.Builder(context, CHANNEL);
            } else {
                builder = new Notification.Builder(context);
            }
            Intent open = context.getPackageManager().getLaunchIntentForPackage(context.getPackageName());
            builder.setSmallIcon(context.getApplicationInfo().icon)
                    .setTicker(intent.getStringExtra("ticker"))
                    .setContentTitle(intent.getStringExtra("title"))
                    .setContentText(intent.getStringExtra("text"))
                    .setAutoCancel(true)
                    .setContentIntent(PendingIntent.getActivity(context, 0, open, PendingIntent.FLAG_IMMUTABLE));
            manager.notify(intent.getIntExtra("id", 0), builder.build());
        }
    }
}
