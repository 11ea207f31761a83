package com.game.zubo.dicelane;

import android.os.Bundle;
import android.view.View;

import com.game.zubo.androidbase.AndroidBase;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's own, which loads libSDL2.so and the game (libmain.so) and runs the
 * game's SDL_main on its thread, held full screen and immersive. The game's plugin is given the
 * activity before the game starts, so that its first call finds it.
 */
public class DicelaneActivity extends SDLActivity {
    private static final int IMMERSIVE = View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY
            | View.SYSTEM_UI_FLAG_FULLSCREEN
            | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
            | View.SYSTEM_UI_FLAG_LAYOUT_STABLE
            | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION
            | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN;

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        AndroidBase.attach(this);
        super.onCreate(savedInstanceState);
        hideSystemBars();
    }

    // The bars come back whenever the phone shows something over the game (a dialog, the shade).
    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (hasFocus) {
            hideSystemBars();
        }
    }

    private void hideSystemBars() {
        getWindow().getDecorView().setSystemUiVisibility(IMMERSIVE);
    }
}
