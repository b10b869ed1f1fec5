#pragma once

#include <QWidget>

namespace korvel::ui {

class PrintersProvider;

// The branch's kitchen dispatch rules: which channels print kitchen tickets by themselves, and whether they
// are routed per station ("Enrutar a Cocinas") or all sent to the general kitchen printers ("Cocina
// General"), with those printers. Every change is saved through the printers holder at once; the card
// redraws when it notifies.
class ReglasDespachoCocinaCard : public QWidget {
    Q_OBJECT
public:
    explicit ReglasDespachoCocinaCard(PrintersProvider* printers, QWidget* parent = nullptr);

private:
    void reconstruir();
    void elegirCocinaGeneral();

    PrintersProvider* _printers;
    QWidget* _cuerpo = nullptr;
};

} // namespace korvel::ui
