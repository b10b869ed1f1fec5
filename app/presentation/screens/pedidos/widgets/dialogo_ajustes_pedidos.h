#pragma once

#include "app/domain/entities/pedidos/pedidos_columna_config.h"

#include <QDialog>
#include <QPointer>

#include <vector>

class QVBoxLayout;

namespace korvel::ui {

class PedidosProvider;

struct PresetTablero {
    QString titulo;
    QString subtitulo;
    std::vector<domain::PedidosColumnaConfig> columnas;
};
// The ready-made column sets, the multi-line one only with car washes or barbershops.
std::vector<PresetTablero> presetsTablero(bool hayAutolavado, bool hayBarberia);

// "Ajustes del Centro de Pedidos": number of columns (wide windows), order of the orders, presets and the
// default view. Every choice goes to the board at once.
class DialogoAjustesPedidos : public QDialog {
    Q_OBJECT
public:
    DialogoAjustesPedidos(PedidosProvider* provider, bool ventanaAncha, QWidget* parent = nullptr);

private:
    void reconstruir();

    QPointer<PedidosProvider> _provider;
    bool _ancha;
    QVBoxLayout* _contenido;
};

// "Plantillas de Tablero": one tap applies a preset and closes.
class DialogoPresetsTablero : public QDialog {
    Q_OBJECT
public:
    DialogoPresetsTablero(PedidosProvider* provider, QWidget* parent = nullptr);
};

} // namespace korvel::ui
