#pragma once

#include <QDialog>
#include <QPointer>
#include <QToolButton>

#include <functional>

class QVBoxLayout;

namespace korvel::data {
class PrintJobQueue;
}

namespace korvel::ui {

// The list of print jobs that did not print yet, each with its state and "Reintentar" and "Descartar".
class ImpresionesPendientesDialog : public QDialog {
    Q_OBJECT
public:
    // Asks the operator before a job is thrown away; replaceable in tests.
    using Confirmar = std::function<bool(QWidget* parent, const QString& pregunta)>;

    ImpresionesPendientesDialog(data::PrintJobQueue* cola, QWidget* parent = nullptr);
    void setConfirmar(Confirmar confirmar) { _confirmar = std::move(confirmar); }

private:
    void rebuild();

    QPointer<data::PrintJobQueue> _cola;
    QVBoxLayout* _rows = nullptr;
    QWidget* _empty = nullptr;
    Confirmar _confirmar;
};

// A small amber button in a header with how many print jobs are waiting; hidden when none. Opens the list.
class ImpresionesPendientesChip : public QToolButton {
    Q_OBJECT
public:
    explicit ImpresionesPendientesChip(data::PrintJobQueue* cola, QWidget* parent = nullptr);

    // The open list, if any (tests).
    ImpresionesPendientesDialog* dialog() const { return _dialog; }
    void abrirLista();

private:
    void refresh();

    QPointer<data::PrintJobQueue> _cola;
    QPointer<ImpresionesPendientesDialog> _dialog;
};

} // namespace korvel::ui
