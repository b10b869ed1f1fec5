-- Errands carry a folio drawn on the device ("MAND-" and six digits): two errands of one business never share
-- one, so the form can tell a taken folio (draw another) from its own row already stored (same id_venta).
create unique index if not exists ventas_folio_mandado_unico
  on ventas (id_negocio, folio)
  where origen_venta = 'mandado';
