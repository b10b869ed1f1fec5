#pragma once

#include "app/core/theme/material_icon.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace korvel::domain {
struct ConfiguracionModulos;
}

namespace korvel::ui {

class ModulosProvider;
class ToggleSwitch;

// "Módulos": the business-wide module switches and the kitchen mode. Holds nothing: it shows what the
// modules holder holds and every tap goes to it, which shows the change at once, saves it for every terminal
// and puts it back with the red banner when the save fails.
class ModulosConfigScreen : public QWidget {
    Q_OBJECT

public:
    ModulosConfigScreen(std::shared_ptr<ModulosProvider> modulos, std::function<std::optional<QString>()> idNegocio,
                        QWidget* parent = nullptr);

    static constexpr int kAnchoModosEnFila = 520;
    static const QString kTextoError;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Modulo {
        QString id;
        QString seccion;
        core::MaterialIcon icono;
        QColor color;
        QString titulo;
        QString subtitulo;
        std::function<bool(const domain::ConfiguracionModulos&)> valor;
        std::function<void(ModulosProvider&, const QString&)> alternar;
    };
    struct Tile {
        const Modulo* modulo;
        QPushButton* boton;
        QLabel* icono;
        QLabel* titulo;
        ToggleSwitch* interruptor;
    };
    struct Modo {
        QString valor;
        QPushButton* boton;
        QLabel* marca;
    };

    static const std::vector<Modulo>& modulos();
    QWidget* construirLista();
    QWidget* construirModosKds();
    void refrescar();
    void alternar(const Modulo& modulo);

    std::shared_ptr<ModulosProvider> _modulos;
    std::function<std::optional<QString>()> _idNegocio;
    QStackedWidget* _paginas = nullptr;
    QWidget* _sinNegocio = nullptr;
    QWidget* _cargando = nullptr;
    QWidget* _lista = nullptr;
    std::vector<Tile> _tiles;
    std::vector<Modo> _modos;
    QBoxLayout* _filaModos = nullptr;
    QWidget* _tarjetaModos = nullptr;
    QWidget* _banner = nullptr;

    friend class ModulosModosFiltro;
};

} // namespace korvel::ui
