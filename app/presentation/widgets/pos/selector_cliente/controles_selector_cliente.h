#pragma once

#include "app/domain/entities/clientes/cliente.h"
#include "app/domain/entities/clientes/direccion_cliente.h"
#include "app/domain/entities/creditos/puntos_cliente_negocio.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace korvel::platform {
class Clipboard;
}

namespace korvel::ui {

// The phone field with its clear button and, while a search runs, "Buscando cliente…" under it.
class ClienteSearchBar : public QWidget {
    Q_OBJECT
public:
    // `telefono` is the selector's field; `alCambiar` gets its (formatted) text on every edit.
    ClienteSearchBar(QLineEdit* telefono, std::function<void(const QString&)> alCambiar,
                     std::function<void()> alLimpiar, QWidget* parent = nullptr);
    void setBuscando(bool buscando);

private:
    QLineEdit* _telefono;
    QWidget* _indicador;
};

// The new-customer and address form over the selector's fields.
class ClienteNuevoForm : public QWidget {
    Q_OBJECT
public:
    struct Campos {
        QLineEdit* nombre;
        QLineEdit* calle;
        QLineEdit* colonia;
        QPlainTextEdit* referencias;
        QLineEdit* linkMaps;
        QLineEdit* otro;
    };
    ClienteNuevoForm(Campos campos, std::function<void(const QString&)> alTipo, std::function<void()> alMapa,
                     std::shared_ptr<platform::Clipboard> portapapeles, QWidget* parent = nullptr);

    void refrescar(const QString& tipo, std::optional<double> lat, std::optional<double> lng, bool conNombre,
                   bool conAviso);

private:
    Campos _campos;
    std::function<void(const QString&)> _alTipo;
    QWidget* _aviso;
    QWidget* _filaNombre;
    QWidget* _filaOtro;
    std::vector<QPushButton*> _chips;
    QLabel* _iconoMapa;
    QLabel* _textoMapa;
    QPushButton* _botonMapa;
};

// The found customer's card, the saved addresses and the address form while one is entered or edited.
class ClienteDireccionesList : public QWidget {
    Q_OBJECT
public:
    struct Acciones {
        std::function<void(const domain::DireccionCliente&)> seleccionar;
        std::function<void(const domain::DireccionCliente&)> editar;
        std::function<void()> nueva;
        std::function<void()> cancelar;
        std::function<void()> corregirNombre;
    };
    explicit ClienteDireccionesList(Acciones acciones, QWidget* parent = nullptr);

    // Rebuilds the block; `formulario` is placed in it while the form is open or an address is edited.
    void mostrar(const domain::Cliente& cliente, const std::optional<domain::PuntosClienteNegocio>& puntos,
                 const std::vector<domain::DireccionCliente>& direcciones, bool formularioAbierto,
                 const std::optional<domain::DireccionCliente>& editando, QWidget* formulario);
    // Gives the form back before the block is rebuilt or hidden.
    void soltarFormulario(QWidget* formulario, QWidget* nuevoPadre);

private:
    Acciones _acciones;
    QVBoxLayout* _contenido;
};

// One saved address: the kind with its icon, "Predeterminada", the address text; tap selects, the pencil edits.
class DireccionTile : public QWidget {
    Q_OBJECT
public:
    DireccionTile(const domain::DireccionCliente& direccion, std::function<void()> alTocar,
                  std::function<void()> alEditar, QWidget* parent = nullptr);

    // The address text a tile shows.
    static QString textoDireccion(const domain::DireccionCliente& direccion);
    // The icon of an address kind ("home", "work", "place").
    static QString iconoTipo(const QString& tipoDomicilio);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> _alTocar;
};

} // namespace korvel::ui
