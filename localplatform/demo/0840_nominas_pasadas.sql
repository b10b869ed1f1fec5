-- Two payrolls paid before the demo pay period started, so the payroll tab's history has something to show: the
-- cashier's and the waiter's weeks ending the Sunday before, paid in cash that Sunday evening. History only: no
-- ledger entry and no change to any pending salary. Idempotent.

insert into erp_nominas (id_nomina, id_negocio, id_empleado, id_usuario, fecha_inicio, fecha_fin, fecha_pago,
                         sueldo_base, bono_puntualidad, total_percepciones, total_deducciones, sueldo_neto,
                         metodo_pago, notas, creado_en)
select n.id, 'demo-negocio', n.empleado, 'demo-dueno', c.fecha_inicio_nomina::date - n.desde,
       c.fecha_inicio_nomina::date - n.hasta,
       ((c.fecha_inicio_nomina::date - n.hasta) + time '19:00') at time zone 'America/Mexico_City',
       n.base, n.bono, n.base + n.bono, 0, n.base + n.bono, 'efectivo', null,
       ((c.fecha_inicio_nomina::date - n.hasta) + time '19:00') at time zone 'America/Mexico_City'
  from erp_configuracion c
  join (values ('demo-nomina-pasada-cajero', 'demo-cajero', 14, 8, 2800.00, 150.00),
               ('demo-nomina-pasada-mesero', 'demo-mesero', 7, 1, 2500.00, 0.00))
       n (id, empleado, desde, hasta, base, bono) on true
 where c.id_negocio = 'demo-negocio' and c.fecha_inicio_nomina is not null
on conflict (id_nomina) do nothing;
