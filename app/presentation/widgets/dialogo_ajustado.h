#pragma once

#include <QObject>

class QDialog;

namespace korvel::ui {

// Every dialog fits the window it opens over: as it shows, and again whenever it grows or is laid out anew while
// shown (a body filled once its data arrived), one wider or taller than that window (a desktop dialog on a
// phone-sized window) is narrowed to it, 8 from each edge, and kept inside it, so its buttons stay on screen. A
// body whose least height is taller than the window is put in a scroll area, so it scrolls. A dialog that its own
// code did not place is centred on that window. `instalar` once, at start; `ajustar` fits one dialog now.
class AjusteDialogos : public QObject {
    Q_OBJECT
public:
    static void instalar();
    static void ajustar(QDialog* dialogo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace korvel::ui
