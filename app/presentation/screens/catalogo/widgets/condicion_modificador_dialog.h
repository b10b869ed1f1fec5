#pragma once

#include "app/domain/entities/catalogo/personalizacion.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace korvel::ui {

class ProductoFormProvider;

// When an assigned group is offered on the product being edited: always, for one price row, or when an option of
// another assigned group is chosen. Reads the form's condition once when it opens and writes it into the form
// only on "Aplicar disparador"; the product's save stores it.
class CondicionModificadorDialog : public QWidget {
    Q_OBJECT
public:
    enum class Modo {
        siempre,
        variante,
        opcion
    };

    // `otros`: the groups whose options may trigger this one (the other assigned groups, in their order).
    CondicionModificadorDialog(domain::GrupoPersonalizacion grupo, std::vector<domain::GrupoPersonalizacion> otros,
                               ProductoFormProvider* form, QWidget* parent = nullptr);

    // Opens the dialog over `contexto`'s window; a tap outside, the close button or "Cancelar" leave the
    // condition as it was. `cerrado` runs once it has closed.
    static CondicionModificadorDialog* show(QWidget* contexto, const domain::GrupoPersonalizacion& grupo,
                                            std::vector<domain::GrupoPersonalizacion> otros, ProductoFormProvider* form,
                                            std::function<void()> cerrado = {});

    Modo modo() const { return _modo; }
    const QString& varianteElegida() const { return _variante; }
    const QString& opcionElegida() const { return _opcion; }
    QPushButton* tarjetaModo(Modo modo) const;
    // The variant chooser's tile of the price row at `indice`, or null while it is not shown.
    QPushButton* tileVariante(int indice) const;
    // The option chooser's tile of an option, or null while it is not shown.
    QPushButton* tileOpcion(const QString& idOpcion) const;
    // The notice shown in place of a chooser, or null.
    QLabel* aviso() const { return _aviso; }
    QPushButton* botonAplicar() const { return _aplicar; }
    QPushButton* botonCancelar() const { return _cancelar; }
    QToolButton* botonCerrar() const { return _cerrar; }

    void elegirModo(Modo modo);
    // "Aplicar disparador": writes the condition of the current mode, or refuses with a notice.
    void aplicar();

signals:
    void cerrarPedido();

private:
    void reconstruirElecciones();
    void pintar();

    domain::GrupoPersonalizacion _grupo;
    std::vector<domain::GrupoPersonalizacion> _otros;
    ProductoFormProvider* _form;
    Modo _modo = Modo::siempre;
    QString _variante;
    QString _opcion;

    std::vector<std::pair<Modo, QPushButton*>> _tarjetas;
    QWidget* _eleccionVariante;
    QWidget* _eleccionOpcion;
    std::vector<std::pair<QString, QPushButton*>> _tilesVariante;
    std::vector<std::pair<QString, QPushButton*>> _tilesOpcion;
    QLabel* _aviso = nullptr;
    QPushButton* _aplicar;
    QPushButton* _cancelar;
    QToolButton* _cerrar;
};

} // namespace korvel::ui
