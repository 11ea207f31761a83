package android.content;
public abstract class Context {
    public static final String ALARM_SERVICE = "alarm", CLIPBOARD_SERVICE = "clipboard",
            NOTIFICATION_SERVICE = "notification", VIBRATOR_SERVICE = "vibrator";
    public abstract Object getSystemService(String name);
    public abstract String getPackageName();
    public abstract android.content.pm.PackageManager getPackageManager();
    public abstract android.content.pm.ApplicationInfo getApplicationInfo();
    public abstract void startActivity(Intent intent);
}
