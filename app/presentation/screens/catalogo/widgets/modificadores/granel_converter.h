#pragma once

#include <QString>

#include <vector>

namespace korvel::ui {

// What the bulk-sale panel computes, without widgets: the entry mode, the amount text (filtered as typed),
// the base in grams or millilitres it stands for, the shortcut pills and the summary line. Money is turned
// into weight and back through PrecioGranel, so the panel's amount is what the cart charges.
class GranelConverter {
public:
    enum class Modo {
        menor = 0,  // grams or millilitres
        mayor = 1,  // kilograms or litres
        precio = 2, // pesos
    };

    struct Atajo {
        QString etiqueta;
        double valor = 0;
        QString texto;
    };

    GranelConverter(double precioUnitario, QString unidadMedida, double baseInicial);

    // "lts", "lt" and "ml" are volume; anything else is weight.
    bool esVolumen() const;
    QString unidadMenor() const { return esVolumen() ? QStringLiteral("ml") : QStringLiteral("g"); }
    QString unidadMayor() const { return esVolumen() ? QStringLiteral("lts") : QStringLiteral("kg"); }
    QString textoPestana(Modo modo) const;
    QString sufijo() const;

    Modo modo() const { return _modo; }
    const QString& texto() const { return _texto; }
    double precioUnitario() const { return _precioUnitario; }

    // Keeps a leading run of digits, at most one "." or "," and more digits; drops the rest.
    static QString filtrar(const QString& texto);
    void setTexto(const QString& texto) { _texto = filtrar(texto); }
    // False (and nothing changes) when `modo` is the current one; else rewrites the text for the new mode
    // when the base is above 0.
    bool cambiarModo(Modo modo);
    void seleccionarAtajo(const Atajo& atajo) { _texto = atajo.texto; }
    // True when the price moved by more than 0.001: the base must be reported again.
    bool setPrecioUnitario(double precio);

    std::vector<Atajo> atajos() const;
    bool atajoActivo(const Atajo& atajo) const;

    // The text with "," read as "." (0 when unreadable).
    double valorIngresado() const;
    // Grams or millilitres; 0 whenever the entered value is not above 0.
    double baseCalculada() const;
    double unidadesCalculadas() const { return baseCalculada() / 1000.0; }
    double montoCalculado() const;
    // "500 g  ·  0.500 kg  ·  $40.00", or the invalid-entry text.
    QString resumen() const;

private:
    double _precioUnitario;
    QString _unidadMedida;
    Modo _modo = Modo::mayor;
    QString _texto;
};

} // namespace korvel::ui
