#pragma once

#include <QColor>
#include <QFrame>

#include <optional>

class QLabel;

namespace korvel::ui {

class ToggleSwitch;

// The print switch of the money dialogs' vouchers, with the offline-host warning; locked while `editable` is off.
class SwitchImpresionComprobante : public QFrame {
    Q_OBJECT
public:
    explicit SwitchImpresionComprobante(QWidget* parent = nullptr);
    void actualizar(bool imprimir, const QString& etiqueta, bool editable, const QColor& acento,
                    const std::optional<QString>& hostApagado);
    ToggleSwitch* interruptor() const { return _switch; }
    QString aviso() const;

signals:
    void cambiado(bool imprimir);

private:
    QLabel* _icono;
    QLabel* _etiqueta;
    QLabel* _aviso;
    ToggleSwitch* _switch;
};

} // namespace korvel::ui
