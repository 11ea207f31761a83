package org.libsdl.app;
// SDL 2.26's activity as its subclasses see it: the members DicelaneActivity overrides or calls.
public class SDLActivity extends android.app.Activity {
    protected String[] getLibraries() { return new String[] {"SDL2", "main"}; }
    @Override protected void onCreate(android.os.Bundle savedInstanceState) {}
    @Override public void onWindowFocusChanged(boolean hasFocus) {}
}
