#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

class QLabel;

namespace korvel::ui {
class ErpRecordatoriosProvider;
}

namespace korvel::ui::erp {

// The reminders' figures over every loaded reminder (RecordatoriosKpiHeader): the pending count, the pending
// estimated amount (only when above 0) and three indicators, overdue, due today and high priority, each tinted in
// its colour while its count is above 0.
class RecordatoriosKpiHeader : public QWidget {
    Q_OBJECT
public:
    explicit RecordatoriosKpiHeader(ErpRecordatoriosProvider* recordatorios, QWidget* parent = nullptr);

    // "3 tareas".
    QString tareas() const;
    // The amount line ("$1,500.50"), empty while hidden.
    QString monto() const;
    // 0 "Vencidos", 1 "Para hoy", 2 "Prioridad alta".
    QString cuenta(int indicador) const;
    QString leyenda(int indicador) const;
    bool resaltado(int indicador) const;

    void refrescar();

private:
    struct Indicador {
        QWidget* marco = nullptr;
        QLabel* icono = nullptr;
        QLabel* cuenta = nullptr;
        QLabel* leyenda = nullptr;
    };

    QPointer<ErpRecordatoriosProvider> _recordatorios;
    QLabel* _tareas = nullptr;
    QWidget* _filaMonto = nullptr;
    QLabel* _monto = nullptr;
    std::array<Indicador, 3> _indicadores{};
};

} // namespace korvel::ui::erp
