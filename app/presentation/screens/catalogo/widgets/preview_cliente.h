#pragma once

#include "app/core/theme/material_icon.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/catalogo/producto_paquete.h"
#include "app/presentation/screens/catalogo/widgets/producto_preview_model.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class QLabel;
class QVBoxLayout;
class QVariantAnimation;

namespace korvel::ui {

class FlowLayout;
namespace preview {
class Insignia;
}

// How a group reads to the customer at a quantity: its effective limits, whether it is done, and the grey rule
// under its name.
struct ReglaGrupoCliente {
    bool repetible = false;
    bool unica = false;
    int minimo = 0;
    int maximo = 0;
    bool completo = true;
    QString texto;
};
ReglaGrupoCliente reglaGrupoCliente(const domain::GrupoPersonalizacion& grupo, int elegidos, int cantidad);

// The round (single choice) or square mark of an option, pink with a white check when chosen.
class MarcaPreview : public QWidget {
    Q_OBJECT
public:
    explicit MarcaPreview(bool radio = false, QWidget* parent = nullptr);
    void set(bool radio, bool marcada);
    bool radio() const { return _radio; }
    bool marcada() const { return _marcada; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _radio;
    bool _marcada = false;
};

// The customer's 32 × 32 step button: pink on pale pink, pale grey when it cannot be used.
class BotonPasoPreview : public QAbstractButton {
    Q_OBJECT
public:
    explicit BotonPasoPreview(core::MaterialIcon icono, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    core::MaterialIcon _icono;
};

// One pill of the two-way mode switch; blue when selected, the change eased over 150 ms.
class ModeTab : public QAbstractButton {
    Q_OBJECT
public:
    explicit ModeTab(const QString& texto, QWidget* parent = nullptr);
    void setSeleccionada(bool seleccionada);
    bool seleccionada() const { return _seleccionada; }
    // The colour is still easing towards the new state.
    bool animando() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _seleccionada = false;
    double _mezcla = 0;
    QVariantAnimation* _animacion;
};

// One option as the customer sees it: mark or stepper, name and extra price.
class FilaOpcionCliente : public QWidget {
    Q_OBJECT
public:
    FilaOpcionCliente(std::function<void()> alTocar, std::function<void(int)> alPaso, QWidget* parent = nullptr);
    void actualizar(const domain::OpcionPersonalizacion& opcion, int conteo, const ReglaGrupoCliente& regla,
                    int elegidosGrupo);
    QLabel* nombre() const { return _nombre; }
    QLabel* precio() const { return _precio; }
    QLabel* conteo() const { return _conteo; }
    MarcaPreview* marca() const { return _marca; }
    BotonPasoPreview* menos() const { return _menos; }
    BotonPasoPreview* mas() const { return _mas; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> _alTocar;
    bool _tocable = false;
    MarcaPreview* _marca;
    QLabel* _nombre;
    QLabel* _precio;
    BotonPasoPreview* _menos;
    QLabel* _conteo;
    BotonPasoPreview* _mas;
};

// A modifier group as the customer sees it: name, rule text, "Listo" or "Obligatorio", one row per named option.
class PreviewClientGroupBlock : public QWidget {
    Q_OBJECT
public:
    using Alternar = std::function<void(const QString& idOpcion, bool unica)>;
    using Paso = std::function<void(const QString& idOpcion, int paso)>;
    PreviewClientGroupBlock(Alternar alternar, Paso paso, QWidget* parent = nullptr);

    void actualizar(const InlineGroupDraft& draft, const QStringList& elegidos, int cantidad);

    QLabel* titulo() const { return _titulo; }
    QLabel* regla() const { return _regla; }
    preview::Insignia* insignia() const { return _insignia; }
    FilaOpcionCliente* fila(const QString& idOpcion) const;

private:
    Alternar _alternar;
    Paso _paso;
    QLabel* _titulo;
    QLabel* _regla;
    preview::Insignia* _insignia;
    QVBoxLayout* _filasLayout;
    std::map<QString, FilaOpcionCliente*> _filas;
    bool _unica = false;
};

// The quantity packages as chips with their price.
class PreviewB2cPaquetesSection : public QWidget {
    Q_OBJECT
public:
    using Seleccionar = std::function<void(const domain::ProductoPaquete&)>;
    explicit PreviewB2cPaquetesSection(Seleccionar seleccionar, QWidget* parent = nullptr);

    void actualizar(const std::vector<domain::ProductoPaquete>& paquetes,
                    const std::optional<domain::ProductoPaquete>& elegido,
                    const std::optional<domain::ProductoVariante>& variante, double base);

    QWidget* chip(const QString& idPaquete) const;
    QLabel* pildora(const QString& idPaquete) const;
    preview::Insignia* listo() const { return _listo; }

private:
    Seleccionar _seleccionar;
    std::vector<domain::ProductoPaquete> _paquetes;
    preview::Insignia* _listo;
    QWidget* _chips;
    FlowLayout* _flujo;
    QString _firma;
    std::map<QString, QWidget*> _porId;
};

} // namespace korvel::ui
