-- A month of the demo's ledger, last calendar month (Mexico City days; nothing today): capital into the kitchen
-- and the bar, counter sales, supplies (one under a subcategory), the rent split over the three groups, cash
-- put into and taken out of the drawer, and money moved from the kitchen to desserts. Booked through the
-- ledger's own procedures, so the balances are the entries' sum. Idempotent: every entry has its id, and a
-- booked one (or a made transfer) is never booked again.

insert into erp_categorias (id_categoria_erp, id_negocio, id_grupo, id_categoria_padre, es_sistema, nombre, tipo,
                            icono, color, orden) values
  ('demo-erpcat-ventas', 'demo-negocio', null, null, false, 'Ventas de Mostrador POS', 'ingreso', 'store',
   '#10B981', 1),
  ('demo-erpcat-capital', 'demo-negocio', null, null, false, 'Aportación de Capital', 'ingreso', 'landmark',
   '#14B8A6', 2),
  ('demo-erpcat-entradas-caja', 'demo-negocio', null, null, true, 'Entradas de Caja (POS)', 'ingreso',
   'arrow-down-left', '#10B981', 3),
  ('demo-erpcat-renta', 'demo-negocio', null, null, false, 'Renta del Inmueble', 'gasto', 'building', '#EC4899', 1),
  ('demo-erpcat-insumos', 'demo-negocio', 'demo-grupo-cocina', null, false, 'Insumos de Cocina', 'gasto',
   'utensils', '#F59E0B', 2),
  ('demo-erpcat-salidas-caja', 'demo-negocio', null, null, true, 'Salidas de Caja (POS)', 'gasto',
   'arrow-up-right', '#EF4444', 3)
on conflict do nothing;
insert into erp_categorias (id_categoria_erp, id_negocio, id_grupo, id_categoria_padre, nombre, tipo, icono, color,
                            orden) values
  ('demo-erpcat-gas', 'demo-negocio', 'demo-grupo-cocina', 'demo-erpcat-insumos', 'Gas LP', 'gasto', 'flame',
   '#F97316', 1)
on conflict do nothing;

with mes as (
  select date_trunc('month', now() at time zone 'America/Mexico_City') - interval '1 month' as inicio
), asiento (id, grupo, categoria, tipo, monto, dia, hora, descripcion, concepto, metodo, asignacion, reparto,
            etiquetas) as (
  values
    ('demo-erp-capital-cocina', 'demo-grupo-cocina', 'demo-erpcat-capital', 'ingreso', 5000.00, 1, '09:00',
     'Aportación inicial', null, 'transferencia', 'especifico', '[]', '{}'),
    ('demo-erp-capital-barra', 'demo-grupo-barra', 'demo-erpcat-capital', 'ingreso', 1000.00, 1, '09:05',
     'Aportación inicial', null, 'transferencia', 'especifico', '[]', '{}'),
    ('demo-erp-renta', null, 'demo-erpcat-renta', 'gasto', 3000.00, 2, '10:00', 'Renta del local', null, 'SPEI',
     'prorrateo',
     '[{"id_grupo": "demo-grupo-cocina", "nombre_grupo": "Cocina", "porcentaje": 60, "monto": 1800},
       {"id_grupo": "demo-grupo-barra", "nombre_grupo": "Barra", "porcentaje": 25, "monto": 750},
       {"id_grupo": "demo-grupo-postres", "nombre_grupo": "Postres", "porcentaje": 15, "monto": 450}]', '{}'),
    ('demo-erp-ventas-1', 'demo-grupo-cocina', 'demo-erpcat-ventas', 'ingreso', 1250.50, 3, '21:00',
     'Ventas de la semana', null, 'efectivo', 'especifico', '[]', '{}'),
    ('demo-erp-insumos-1', 'demo-grupo-cocina', 'demo-erpcat-insumos', 'gasto', 320.75, 5, '08:30',
     'Carne y tortillas', null, 'efectivo', 'especifico', '[]', '{}'),
    ('demo-erp-gas', 'demo-grupo-cocina', 'demo-erpcat-gas', 'gasto', 410.30, 6, '11:00', 'Tanque de gas', null,
     'Tarjeta de débito', 'especifico', '[]', '{}'),
    ('demo-erp-entrada-caja', 'demo-grupo-cocina', 'demo-erpcat-entradas-caja', 'ingreso', 200.00, 8, '09:00',
     'Entrada de Caja (Efectivo): Cambio', null, 'efectivo', 'especifico', '[]',
     '{movimiento_caja,corte_demo-corte-libro,tipo_entrada,metodo_efectivo,pos_auto}'),
    ('demo-erp-ventas-2', 'demo-grupo-barra', 'demo-erpcat-ventas', 'ingreso', 480.00, 10, '22:00',
     'Ventas del fin de semana', null, 'tarjeta', 'especifico', '[]', '{}'),
    ('demo-erp-salida-caja-1', 'demo-grupo-cocina', 'demo-erpcat-salidas-caja', 'gasto', 85.00, 12, '14:00',
     'Salida de Caja (Efectivo): Hielo', 'Hielo', 'efectivo', 'especifico', '[]',
     '{movimiento_caja,corte_demo-corte-libro,tipo_salida,metodo_efectivo,pos_auto}'),
    ('demo-erp-salida-caja-2', 'demo-grupo-barra', 'demo-erpcat-salidas-caja', 'gasto', 40.50, 19, '16:00',
     'Salida de Caja (Efectivo): hielo', 'hielo', 'efectivo', 'especifico', '[]',
     '{movimiento_caja,corte_demo-corte-libro,tipo_salida,metodo_efectivo,pos_auto}'),
    ('demo-erp-salida-caja-3', 'demo-grupo-postres', 'demo-erpcat-salidas-caja', 'gasto', 12.25, 20, '12:00',
     'Salida de Caja (Efectivo): Bolsas', 'Bolsas', 'efectivo', 'especifico', '[]',
     '{movimiento_caja,corte_demo-corte-libro,tipo_salida,metodo_efectivo,pos_auto}')
)
select fn_erp_registrar_transaccion(
         jsonb_build_object('id_transaccion', a.id, 'id_negocio', 'demo-negocio', 'id_grupo', a.grupo,
                            'id_categoria_erp', a.categoria, 'id_usuario', 'demo-dueno', 'tipo', a.tipo,
                            'monto', a.monto, 'fecha', mes.inicio + (a.dia - 1) * interval '1 day' + a.hora::time,
                            'descripcion', a.descripcion, 'concepto_agrupacion', a.concepto, 'metodo_pago', a.metodo,
                            'tipo_asignacion', a.asignacion, 'distribucion_prorrateo', a.reparto::jsonb,
                            'comprobantes', '[]'::jsonb, 'etiquetas', a.etiquetas::text[]),
         false)
  from asiento a, mes
 order by a.dia, a.hora;

-- Money for the desserts' new display case, moved from the kitchen on the 15th.
with mes as (
  select date_trunc('month', now() at time zone 'America/Mexico_City') - interval '1 month' + interval '14 days 13 hours'
         as fecha
)
select fn_erp_transferir_fondos('demo-negocio', 'demo-grupo-cocina', 'demo-grupo-postres', 500.00,
                                'Fondo para vitrina', 'demo-dueno', 'demo-erp-traspaso-salida',
                                'demo-erp-traspaso-entrada', mes.fecha,
                                floor(extract(epoch from mes.fecha at time zone 'America/Mexico_City') * 1000)::bigint)
  from mes;
