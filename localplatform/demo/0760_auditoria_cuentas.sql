-- The owner's audit and accounts. Where the demo business pays the platform (bank keys), its balance (a debt
-- near the limit and app orders covering part of the fee), its receipts in every state (approved, pending,
-- rejected and one handed over in cash), some entries of its activity log, and, for the demo delivery fleet
-- "Flotilla Relámpago", what it owes, its commissions, three delivered errands and two payment reports.
-- Idempotent: rows that exist keep their values. Receipt pictures live in the demo's object store.

insert into configuraciones_globales (clave, valor) values
  ('cuenta_deposito_banco', 'BBVA'),
  ('cuenta_deposito_numero', '012180001234567891'),
  ('cuenta_deposito_titular', 'Korvel')
on conflict (clave) do nothing;

update negocios
   set deuda_plataforma = 640.50, limite_deuda = 1000, markup_acumulado_ciclo = 420.25,
       monto_suscripcion_mensual = 1500, pedidos_b2c_ciclo = 37, suscripcion_pos_activa = true,
       ciclo_suscripcion_inicio = date_trunc('month', now()) + interval '4 days',
       ciclo_suscripcion_fin = date_trunc('month', now()) + interval '1 month 4 days'
 where id = 'demo-negocio' and limite_deuda is null;

insert into liquidaciones_negocio (id_liquidacion, id_negocio, monto, url_comprobante, estado, fecha_deposito, notas,
                                   creado_en) values
  ('demo-liq-autorizado', 'demo-negocio', 1500.00, 'http://127.0.0.1/storage/public/demo/comprobante_spei.png',
   'autorizado', now() - interval '40 days', 'Mensualidad del ciclo anterior', now() - interval '40 days'),
  ('demo-liq-efectivo', 'demo-negocio', 350.50, 'PAGO_EFECTIVO_ADMIN', 'aprobada', now() - interval '25 days',
   'Entregado en la visita del asesor', now() - interval '25 days'),
  ('demo-liq-rechazado', 'demo-negocio', 800.00, 'http://127.0.0.1/storage/public/demo/comprobante_spei.png',
   'rechazado', null, 'El monto no coincide con la transferencia', now() - interval '10 days'),
  ('demo-liq-pendiente', 'demo-negocio', 299.99, 'http://127.0.0.1/storage/public/demo/comprobante_spei.png',
   'pendiente', null, null, now() - interval '2 days')
on conflict (id_liquidacion) do nothing;

insert into registro_actividad (id_registro, id_negocio, tipo_evento, titulo, descripcion, monto, folio,
                                nombre_solicitante, rol_solicitante, id_admin_autorizador, nombre_admin_autorizador,
                                metodo_autorizacion, estado, detalles_json, creado_en) values
  ('demo-actividad-salida', 'demo-negocio', 'salida_caja', 'Salida de caja: compra de hielo',
   'Compra de 4 bolsas de hielo para las bebidas', 180.50, null, 'Lucía Cajera', 'cajero', 'demo-dueno',
   'Marisol Ramírez', 'pin', 'aprobado', '{}', now() - interval '3 hours'),
  ('demo-actividad-cancelacion', 'demo-negocio', 'cancelacion_pedido', 'Cancelación Pedido #A-1042',
   'El cliente ya no quiso esperar', 245.00, 'A-1042', 'Pedro Mesero', 'mesero', 'demo-admin', 'Jorge Admin',
   'remoto', 'aprobado', '{"items_eliminados": ["2x Tacos al pastor", "1x Agua de horchata"]}',
   now() - interval '2 hours'),
  ('demo-actividad-devolucion', 'demo-negocio', 'devolucion_reembolso', 'Devolución Pedido #A-1038',
   'Cobro duplicado con tarjeta', 99.90, 'A-1038', 'Lucía Cajera', 'Cajero', null, null, 'pin', 'rechazado', '{}',
   now() - interval '90 minutes'),
  ('demo-actividad-abono', 'demo-negocio', 'abono_credito', 'Abono a crédito de Fernanda Castillo',
   'Abono en efectivo', 500.00, null, 'Lucía Cajera', 'cajero', 'demo-dueno', 'Marisol Ramírez', 'admin_directo',
   'aprobado', '{}', now() - interval '40 minutes')
on conflict (id_registro) do nothing;

update flotillas
   set deuda_plataforma = 860.75, comision_korvel_monto = 12.50, comision_flotilla_porcentaje = 20
 where id = 'demo-flotilla' and comision_korvel_monto is null;

insert into ventas (id_venta, id_negocio, folio, tipo_entrega, estado_venta, estado_pedido, subtotal, costo_envio,
                    total, monto_pagado, metodo_pago, origen_venta, id_repartidor, nombre_repartidor, id_flotilla,
                    ganancia_flotilla, pago_repartidor, nombre_origen, nombre_destino, creado_en) values
  ('demo-flotilla-mandado-1', 'demo-negocio', 'MAND-760101', 'domicilio', 'pagada', 'entregado', 0, 55, 55, 55,
   'efectivo', 'mandado', 'demo-flotilla-chofer-1', 'Memo Rivas', 'demo-flotilla', 8.50, 34.00,
   'Farmacia del Centro', 'Av. Coyoacán 210', now() - interval '3 days'),
  ('demo-flotilla-mandado-2', 'demo-negocio', 'MAND-760102', 'domicilio', 'pagada', 'entregado', 0, 70, 70, 70,
   'tarjeta', 'mandado', 'demo-flotilla-chofer-2', 'Sara Luna', 'demo-flotilla', 11.50, 46.00,
   'Papelería Luz', 'Calle Pino 14', now() - interval '2 days'),
  ('demo-flotilla-mandado-3', 'demo-negocio', 'MAND-760103', 'domicilio', 'pagada', 'entregado', 0, 45, 45, 45,
   'efectivo', 'mandado', 'demo-flotilla-chofer-1', 'Memo Rivas', 'demo-flotilla', null, null,
   'Tintorería Sol', 'Av. Universidad 880', now() - interval '1 day')
on conflict (id_venta) do nothing;

insert into liquidaciones_flotilla (id_liquidacion, id_flotilla, monto, url_comprobante, estado, creado_en) values
  ('demo-flotilla-liq-aprobado', 'demo-flotilla', 500.00, 'http://127.0.0.1/storage/public/demo/comprobante_spei.png',
   'aprobado', now() - interval '12 days'),
  ('demo-flotilla-liq-pendiente', 'demo-flotilla', 250.50, 'http://127.0.0.1/storage/public/demo/comprobante_spei.png',
   'pendiente', now() - interval '1 day')
on conflict (id_liquidacion) do nothing;
