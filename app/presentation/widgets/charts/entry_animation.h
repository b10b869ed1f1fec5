#pragma once

#include <QObject>
#include <QVariantAnimation>

namespace korvel::ui::charts {

// A chart's growth when it first shows: progress from 0 to 1 over `duracionMs` on an ease-out cubic curve. It
// runs once; new data does not start it again. A test sets the progress itself, which stops the run.
class EntryAnimation : public QObject {
    Q_OBJECT
public:
    explicit EntryAnimation(int duracionMs = 700, QObject* parent = nullptr);

    // Starts the run the first time only.
    void iniciar();
    double progreso() const { return _progreso; }
    void setProgreso(double progreso);
    bool iniciada() const { return _iniciada; }

signals:
    void avanzo(double progreso);

private:
    QVariantAnimation _animacion;
    double _progreso = 0;
    bool _iniciada = false;
};

} // namespace korvel::ui::charts
