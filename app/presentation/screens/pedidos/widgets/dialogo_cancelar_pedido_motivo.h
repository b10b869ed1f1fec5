#pragma once

#include <QDialog>
#include <QFuture>
#include <QString>

#include <optional>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace korvel::ui {

// Asks why an order is cancelled: quick reasons as chips and a free text. It only collects the text; the
// caller cancels. A tap outside or "Volver" answers nothing; "Cancelar pedido" answers the trimmed text, which
// may be empty.
class DialogoCancelarPedidoMotivo : public QDialog {
    Q_OBJECT
public:
    static inline const QStringList kMotivosRapidos{
        QStringLiteral("Sin inventario / stock"), QStringLiteral("Sin repartidores"),
        QStringLiteral("Fuera de horario"), QStringLiteral("Mucha demanda")};

    static QFuture<std::optional<QString>> mostrar(QWidget* contexto, bool esAgendado, const QString& folio,
                                                   double montoPagado);
    // The information box of a scheduled order; empty otherwise.
    static QString textoAgendado(bool esAgendado, double montoPagado);

    DialogoCancelarPedidoMotivo(bool esAgendado, const QString& folio, double montoPagado, QWidget* parent = nullptr);

    QPlainTextEdit* campo() const { return _campo; }
    const std::vector<QPushButton*>& chips() const { return _chips; }
    QPushButton* botonVolver() const { return _volver; }
    QPushButton* botonCancelar() const { return _cancelar; }
    QString motivo() const;

private:
    QPlainTextEdit* _campo;
    std::vector<QPushButton*> _chips;
    QPushButton* _volver;
    QPushButton* _cancelar;
};

} // namespace korvel::ui
