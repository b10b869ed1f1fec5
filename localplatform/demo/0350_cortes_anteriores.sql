-- Two closed cash cuts of earlier days for the cut history: yesterday's exact one of the cashier (Lucía) and
-- the day before's short one of the owner (Marisol), each with its paid sales and cash movements. Nothing is
-- seeded today, so the day's journey keeps its figures. Idempotent: rows already there are kept.

insert into cortes_caja (id_corte, id_negocio, id_usuario, fondo_inicial, fecha_apertura, fecha_cierre,
                         total_efectivo, total_tarjeta, total_transferencia, efectivo_contado, diferencia, estado)
values
  -- 500 float + 350 cash sales + 100 in - 45.50 out = 904.50 expected, 904.50 counted.
  ('demo-corte-ayer', 'demo-negocio', 'demo-cajero', 500,
   ((now() at time zone 'America/Mexico_City')::date - 1 + time '09:00') at time zone 'America/Mexico_City',
   ((now() at time zone 'America/Mexico_City')::date - 1 + time '17:10') at time zone 'America/Mexico_City',
   404.50, 120.50, 0, 904.50, 0, 'cerrada'),
  -- 1,000 float + 480 cash sales - 120 out - 35 refunded = 1,325 expected, 1,310 counted: 15 short.
  ('demo-corte-anteayer', 'demo-negocio', 'demo-dueno', 1000,
   ((now() at time zone 'America/Mexico_City')::date - 2 + time '08:30') at time zone 'America/Mexico_City',
   ((now() at time zone 'America/Mexico_City')::date - 2 + time '16:45') at time zone 'America/Mexico_City',
   325, 0, 95, 1310, -15, 'cerrada')
on conflict do nothing;

insert into ventas (id_venta, folio, id_negocio, id_usuario, id_corte, tipo_entrega, estado_venta, estado_pedido,
                    metodo_pago, subtotal, total, monto_pagado, creado_en)
select v.id, v.folio, 'demo-negocio', c.id_usuario, c.id_corte, 'local', 'Pagada', 'entregado', v.metodo,
       v.total, v.total, v.total, c.fecha_apertura + v.despues
  from (values
    ('demo-venta-ayer-1', 'A-101', 'demo-corte-ayer', 'efectivo', 200.00, interval '1 hour'),
    ('demo-venta-ayer-2', 'A-102', 'demo-corte-ayer', 'efectivo', 150.00, interval '3 hours'),
    ('demo-venta-ayer-3', 'A-103', 'demo-corte-ayer', 'tarjeta', 120.50, interval '5 hours'),
    ('demo-venta-anteayer-1', 'B-201', 'demo-corte-anteayer', 'efectivo', 200.00, interval '1 hour'),
    ('demo-venta-anteayer-2', 'B-202', 'demo-corte-anteayer', 'efectivo', 180.00, interval '2 hours'),
    ('demo-venta-anteayer-3', 'B-203', 'demo-corte-anteayer', 'efectivo', 100.00, interval '4 hours'),
    ('demo-venta-anteayer-4', 'B-204', 'demo-corte-anteayer', 'transferencia', 95.00, interval '6 hours')
  ) as v(id, folio, corte, metodo, total, despues)
  join cortes_caja c on c.id_corte = v.corte
on conflict do nothing;

insert into movimientos_caja (id_movimiento, id_corte, id_negocio, id_usuario, monto, tipo, concepto, metodo_pago,
                              creado_en)
select m.id, c.id_corte, 'demo-negocio', c.id_usuario, m.monto, m.tipo, m.concepto, 'efectivo',
       c.fecha_apertura + m.despues
  from (values
    ('demo-mov-ayer-1', 'demo-corte-ayer', 100.00, 'entrada', 'Cambio del banco', interval '30 minutes'),
    ('demo-mov-ayer-2', 'demo-corte-ayer', 45.50, 'salida', 'Hielo y servilletas [Autorizado por Marisol]',
     interval '4 hours'),
    ('demo-mov-anteayer-1', 'demo-corte-anteayer', 120.00, 'salida',
     'Pago a proveedor de tortillas [Autorizado por Marisol]', interval '2 hours 30 minutes'),
    ('demo-mov-anteayer-2', 'demo-corte-anteayer', 35.00, 'reembolso', 'Devolución de refresco, folio B-202',
     interval '5 hours')
  ) as m(id, corte, monto, tipo, concepto, despues)
  join cortes_caja c on c.id_corte = m.corte
on conflict do nothing;
