#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

class QPushButton;

namespace korvel::ui {
class ErpProvider;
}

namespace korvel::ui::erp {

// The five period chips "Día", "Semana", "Mes", "Año", "Período" of the console's screens. The highlight lives
// here and starts on "Mes" whatever the ledger holds. A tap moves it and sets the ledger's period kind; a tap on
// the chip already highlighted, or on "Período", then opens the kind's picker ("Día" and "Año" open none).
class ChipsPeriodoErp : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChipInicial = 2;
    static constexpr int kChips = 5;

    // `repartidos` spreads the chips over the whole row; else they sit at its start.
    explicit ChipsPeriodoErp(ErpProvider* erp, bool repartidos, QWidget* parent = nullptr);

    void tocar(int indice);
    int seleccionado() const { return _chip; }
    QPushButton* chip(int indice) const { return _chips[static_cast<std::size_t>(indice)]; }

private:
    QPointer<ErpProvider> _erp;
    int _chip = kChipInicial;
    std::array<QPushButton*, kChips> _chips{};
};

} // namespace korvel::ui::erp
