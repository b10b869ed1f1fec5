#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

class QGridLayout;
class QLabel;

namespace korvel::ui {
class ErpMermasProvider;
}

namespace korvel::ui::erp {

// The three waste figures over every loaded record: the loss, the units and the prevalent reason. From 600 px
// they share one row; narrower, the loss takes a row and the other two share the next.
class MermasKpiHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnchoAmplio = 600;

    explicit MermasKpiHeader(ErpMermasProvider* mermas, QWidget* parent = nullptr);

    bool amplio() const { return _amplio; }
    // 0 loss, 1 units, 2 cause.
    QString titulo(int tarjeta) const;
    QString valor(int tarjeta) const;
    QString leyenda(int tarjeta) const;
    QWidget* tarjeta(int indice) const { return _tarjetas[static_cast<std::size_t>(indice)].marco; }

    void refrescar();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Tarjeta {
        QWidget* marco = nullptr;
        QLabel* icono = nullptr;
        QLabel* titulo = nullptr;
        QLabel* valor = nullptr;
        QLabel* leyenda = nullptr;
    };
    Tarjeta construirTarjeta(const QString& nombre, bool esTextoLargo);
    void colocar();

    QPointer<ErpMermasProvider> _mermas;
    std::array<Tarjeta, 3> _tarjetas{};
    QGridLayout* _rejilla = nullptr;
    bool _amplio = true;
    bool _colocado = false;
};

} // namespace korvel::ui::erp
