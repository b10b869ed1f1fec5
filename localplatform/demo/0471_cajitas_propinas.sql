-- Tip jars and cash exits for the movement dialog: a "Meseros" jar for the waiter (Pedro) holding the tip of a
-- card sale he served on yesterday's cut, a supplier to pay from the drawer and the exit concepts the ledger
-- suggests ("Hielo", "Gas"). The card sale leaves yesterday's expected cash as it was; its recorded card total
-- takes the sale in. Idempotent: rows already there are kept.

insert into cajitas_propinas (id_cajita, id_negocio, nombre, empleados_ids, activa, creado_en)
values ('demo-cajita-meseros', 'demo-negocio', 'Meseros', '{demo-mesero}', true,
        ((now() at time zone 'America/Mexico_City')::date - 3 + time '08:00') at time zone 'America/Mexico_City')
on conflict do nothing;

-- 250.00 of food and a tip of 35.50, paid by card.
insert into ventas (id_venta, folio, id_negocio, id_usuario, id_corte, tipo_entrega, estado_venta, estado_pedido,
                    metodo_pago, subtotal, propina, total, monto_pagado, id_cajita_propina, creado_en)
select 'demo-venta-ayer-propina', 'A-104', 'demo-negocio', 'demo-mesero', c.id_corte, 'local', 'Pagada',
       'entregado', 'tarjeta', 250.00, 35.50, 285.50, 285.50, 'demo-cajita-meseros',
       c.fecha_apertura + interval '6 hours'
  from cortes_caja c where c.id_corte = 'demo-corte-ayer'
on conflict do nothing;

update cortes_caja set total_tarjeta = 406.00 where id_corte = 'demo-corte-ayer' and total_tarjeta = 120.50;

insert into proveedores (id_proveedor, id_negocio, nombre, contacto_nombre, telefono, activo)
values ('demo-proveedor-hielo', 'demo-negocio', 'Hielos La Estrella', 'Don Ramiro', '5500000010', true)
on conflict do nothing;

insert into erp_conceptos_salida (id_concepto, id_negocio, nombre, nombre_normalizado, veces_usado, ultimo_uso)
values
  ('demo-concepto-hielo', 'demo-negocio', 'Hielo', 'hielo', 6, now() - interval '1 day'),
  ('demo-concepto-gas', 'demo-negocio', 'Gas', 'gas', 2, now() - interval '5 days')
on conflict do nothing;
