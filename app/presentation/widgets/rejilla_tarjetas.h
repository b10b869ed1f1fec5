#pragma once

#include <QWidget>

#include <vector>

namespace korvel::ui {

// Cards laid out as a grid of tiles when wide (tiles at most `anchoMaximo` wide and exactly `altoTile` high)
// and as a vertical list of cards at their own height when narrow. The owner decides which and gives the cards;
// the widget owns them from then on. Its height follows what it holds, for a scroll area around it.
class RejillaTarjetas : public QWidget {
    Q_OBJECT
public:
    struct Medidas {
        int anchoMaximo = 480;
        int altoTile = 180;
        int separacionRejilla = 16;
        int margenRejilla = 16;
        int separacionLista = 12;
        int margenLista = 16;
    };

    explicit RejillaTarjetas(Medidas medidas, QWidget* parent = nullptr);

    // Replaces the cards (the old ones are deleted).
    void setTarjetas(std::vector<QWidget*> tarjetas);
    void setRejilla(bool rejilla);
    bool esRejilla() const { return _rejilla; }
    int columnas() const { return _columnas; }
    const std::vector<QWidget*>& tarjetas() const { return _tarjetas; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int colocar(int ancho, bool aplicar);

    Medidas _m;
    std::vector<QWidget*> _tarjetas;
    bool _rejilla = false;
    int _columnas = 1;
};

} // namespace korvel::ui
