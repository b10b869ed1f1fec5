#pragma once

#include <QFuture>
#include <QWidget>

#include <optional>

namespace korvel::ui {

class BottomSheet;
class CampoMonto;

// The checkout dialog's amount editor: a title and one amount field (valid-prefix filter), shown as a centred
// card over the window. Answers the trimmed text on "Aceptar" or Enter; nothing on "Cancelar", Escape or a tap
// outside.
class EditarMontoDialog : public QWidget {
    Q_OBJECT
public:
    EditarMontoDialog(const QString& titulo, const QString& inicial, QWidget* parent = nullptr);

    // Opens over `anchor`'s window; the future ends when it closes.
    static QFuture<std::optional<QString>> mostrar(QWidget* anchor, const QString& titulo, const QString& inicial);
    // The card that shows the editor, while open.
    static BottomSheet* abierto(QWidget* anchor);

    CampoMonto* campo() const { return _campo; }
    // Closes with `texto`, or with the field's text when none is given, trimmed.
    void confirmar(const std::optional<QString>& texto = std::nullopt);
    void cancelar();

private:
    CampoMonto* _campo;
};

// After a dialog over `destino` closes, gives the keyboard focus back to `destino` on the next turn of the loop,
// so physical keys reach it again.
void devolverFocoTrasCerrar(QWidget* destino);

} // namespace korvel::ui
