package android.app;
public class AlarmManager {
    public static final int ELAPSED_REALTIME = 3;
    public void set(int type, long triggerAtMillis, PendingIntent operation) {}
    public void setInexactRepeating(int type, long triggerAtMillis, long intervalMillis, PendingIntent operation) {}
    public void cancel(PendingIntent operation) {}
}
