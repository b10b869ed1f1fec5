#pragma once

#include <QWidget>

#include <optional>

class QAbstractButton;
class QKeyEvent;

namespace korvel::ui {

// What a physical key does on a PIN screen.
struct PinKeyAction {
    enum class Kind {
        none,
        digit,
        backspace,
        submit
    };
    Kind kind = Kind::none;
    int digit = 0;
};
// Digits of the main row and the numeric keypad, Backspace and Delete, Enter and the keypad's Enter;
// key-up and auto-repeat never count.
PinKeyAction pinKeyAction(int key, bool autoRepeat = false);
PinKeyAction pinKeyAction(const QKeyEvent& event);

// The round keypad of the PIN screens: rows 1 2 3, 4 5 6, 7 8 9 and an empty place, 0, backspace.
// While locked the digit keys look flat grey but still answer (the screen shows the locked notice); the
// backspace key is grey and does nothing.
class PinKeypad : public QWidget {
    Q_OBJECT
public:
    explicit PinKeypad(int keyDiameter = 72, int rowGap = 14, QWidget* parent = nullptr);

    void setKeyDiameter(int diameter, int rowGap);
    void setLocked(bool locked);
    int keyDiameter() const { return _diameter; }
    QAbstractButton* digitKey(int digit) const;
    QAbstractButton* backspaceKey() const { return _backspace; }

    // Diameter and row gap for a window: small below 650 high, large on a tall tablet.
    static std::pair<int, int> sizeFor(int windowHeight, bool tallTablet, bool twoColumns);

signals:
    void digitPressed(int digit);
    void backspacePressed();

private:
    void restyle();

    int _diameter;
    int _rowGap;
    bool _locked = false;
    QAbstractButton* _digits[10] = {};
    QAbstractButton* _backspace = nullptr;
};

} // namespace korvel::ui
