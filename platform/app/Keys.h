#pragma once
// Keyboard keys and pointer buttons. Key codes follow the physical US layout (as GLFW reports
// them); typed characters arrive separately as Unicode through InputProcessor::keyTyped.

namespace platform::app {

enum class Key : int {
    Unknown = -1,
    Space = 32, Apostrophe = 39, Comma = 44, Minus = 45, Period = 46, Slash = 47,
    Num0 = 48, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Semicolon = 59, Equal = 61,
    A = 65, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    LeftBracket = 91, Backslash = 92, RightBracket = 93, Grave = 96,
    Escape = 256, Enter = 257, Tab = 258, Backspace = 259, Insert = 260, Delete = 261,
    Right = 262, Left = 263, Down = 264, Up = 265, PageUp = 266, PageDown = 267, Home = 268, End = 269,
    CapsLock = 280, ScrollLock = 281, NumLock = 282, PrintScreen = 283, Pause = 284,
    F1 = 290, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Numpad0 = 320, Numpad1, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9,
    NumpadDecimal = 330, NumpadDivide = 331, NumpadMultiply = 332, NumpadSubtract = 333, NumpadAdd = 334,
    NumpadEnter = 335,
    ShiftLeft = 340, ControlLeft = 341, AltLeft = 342, SuperLeft = 343,
    ShiftRight = 344, ControlRight = 345, AltRight = 346, SuperRight = 347, Menu = 348,
};

// The highest key code + 1: size of a held-key table.
inline constexpr int KEY_COUNT = 349;

// Pointer buttons as event arguments and for polling.
struct Buttons {
    static constexpr int LEFT = 0;
    static constexpr int RIGHT = 1;
    static constexpr int MIDDLE = 2;
    static constexpr int BACK = 3;
    static constexpr int FORWARD = 4;
    static constexpr int COUNT = 8;
};

} // namespace platform::app
