package android.app;
public class Activity extends android.content.Context {
    protected void onCreate(android.os.Bundle savedInstanceState) {}
    public void onWindowFocusChanged(boolean hasFocus) {}
    public android.view.Window getWindow() { return null; }
    public final void runOnUiThread(Runnable action) {}
    @Override public Object getSystemService(String name) { return null; }
    @Override public String getPackageName() { return null; }
    @Override public android.content.pm.PackageManager getPackageManager() { return null; }
    @Override public android.content.pm.ApplicationInfo getApplicationInfo() { return null; }
    @Override public void startActivity(android.content.Intent intent) {}
}
