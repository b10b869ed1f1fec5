-- Payroll for the demo staff: weekly salaries (centavos included), a deduction cap, a punctuality bonus rule for
-- the business (150 pesos, lost with 1 late arrival or any absence, 10 minutes of tolerance) and a weekly pay
-- period cut on Saturdays that started on last week's Monday, so the payroll tab accrues last week's salary
-- the first time it opens. Rosa (kitchen) owes a staff loan of 1,000.00, paid 250.00 a week. Idempotent:
-- values already set are kept.

update empleados_negocio e
   set sueldo_base = coalesce(e.sueldo_base, s.sueldo),
       periodo_pago = coalesce(e.periodo_pago, 'semanal'),
       tope_retencion = coalesce(e.tope_retencion, 30),
       descuento_prestamo_semanal = coalesce(e.descuento_prestamo_semanal, s.cuota)
  from (values ('demo-cajero', 2800.00, null::numeric),
               ('demo-mesero', 2500.00, null),
               ('demo-cocinero', 3200.50, 250.00),
               ('demo-repartidor', 2400.00, null),
               ('demo-lavador', 2350.75, null)) s (id, sueldo, cuota)
 where e.id = s.id and e.id_negocio = 'demo-negocio';

insert into erp_configuracion (id_negocio) values ('demo-negocio') on conflict do nothing;

update erp_configuracion
   set dia_corte_nomina = 6,
       fecha_inicio_nomina = ((now() at time zone 'America/Mexico_City')::date
                              - (extract(isodow from (now() at time zone 'America/Mexico_City')::date)::integer - 1)
                              - 7)::timestamp,
       bono_puntualidad_activo = true,
       bono_puntualidad_monto = coalesce(bono_puntualidad_monto, 150),
       bono_puntualidad_retardos_perdida = coalesce(bono_puntualidad_retardos_perdida, 1),
       bono_puntualidad_pierde_por_falta = true,
       tolerancia_retardo_default = coalesce(tolerancia_retardo_default, 10)
 where id_negocio = 'demo-negocio' and fecha_inicio_nomina is null;

-- Salaries accrue only from an employee's start: the salaried demo staff started before the demo period.
update empleados_negocio e
   set creado_en = c.fecha_inicio_nomina - interval '30 days'
  from erp_configuracion c
 where c.id_negocio = e.id_negocio and e.id_negocio = 'demo-negocio' and e.sueldo_base > 0
   and e.creado_en > c.fecha_inicio_nomina;

insert into creditos_empleados (id_credito, id_negocio, id_empleado, tipo, subtipo, monto, concepto, fecha, notas)
values ('demo-prestamo-rosa', 'demo-negocio', 'demo-cocinero', 'cargo', 'prestamo', 1000.00, 'Préstamo personal',
        now() - interval '20 days', 'Se descuenta 250.00 por semana en nómina')
on conflict do nothing;
