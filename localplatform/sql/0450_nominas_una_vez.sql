-- Payroll settings and salaries paid once. The settings row starts with the business defaults; the payroll
-- period changes only through reiniciar_periodo_nomina; pending salaries accrue once per employee and weekly
-- cut (a repeat adds nothing) and a paid payroll lowers them once (keyed by the payroll id).

alter table erp_configuracion alter column exigir_pin_erp set default true;
alter table erp_configuracion alter column dia_corte_nomina set default 6;
alter table erp_configuracion alter column bono_puntualidad_monto set default 150;
alter table erp_configuracion alter column bono_puntualidad_retardos_perdida set default 1;
alter table erp_configuracion alter column tolerancia_retardo_default set default 10;

-- An employee's own bonus switch is optional: empty follows the business's rule. Until now the column could
-- not be empty, so its false only ever meant "nothing chosen".
do $$
begin
  if exists (select 1 from information_schema.columns
             where table_schema = 'public' and table_name = 'empleados_negocio'
               and column_name = 'bono_puntualidad_activo' and is_nullable = 'NO') then
    alter table empleados_negocio alter column bono_puntualidad_activo drop not null;
    alter table empleados_negocio alter column bono_puntualidad_activo drop default;
    update empleados_negocio set bono_puntualidad_activo = null where bono_puntualidad_activo = false;
  end if;
end
$$;

-- One accrued base salary per employee and weekly cut.
create table if not exists nomina_devengos (
  id_negocio text not null references negocios (id) on delete cascade,
  id_empleado text not null,
  fecha_corte date not null,
  monto numeric not null default 0,
  creado_en timestamptz not null default now(),
  primary key (id_negocio, id_empleado, fecha_corte)
);
select korvel_private.reglas_por_negocio('nomina_devengos');
revoke insert, update, delete on nomina_devengos from authenticated;

-- The payrolls whose amount already lowered the pending salary.
create table if not exists nomina_descuentos_aplicados (
  id_nomina text primary key,
  id_negocio text not null references negocios (id) on delete cascade,
  id_empleado text not null,
  monto numeric not null default 0,
  creado_en timestamptz not null default now()
);
select korvel_private.reglas_por_negocio('nomina_descuentos_aplicados');
revoke insert, update, delete on nomina_descuentos_aplicados from authenticated;

create or replace function reiniciar_periodo_nomina(p_id_negocio text, p_dia_corte integer, p_fecha_inicio text,
                                                    p_reiniciar_saldos boolean default false) returns boolean
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_inicio timestamp;
begin
  if p_id_negocio is null or not korvel_private.administra_negocio(p_id_negocio) then
    raise exception 'Solo un administrador del negocio reinicia el periodo' using errcode = '42501';
  end if;
  if p_dia_corte is null or p_dia_corte not between 1 and 7 then
    raise exception 'El día de corte va de 1 (lunes) a 7 (domingo)' using errcode = '22023';
  end if;
  -- A UTC instant ("Z") is taken as Mexico City wall time; a local one as written.
  v_inicio := case when p_fecha_inicio ~ '(Z|[+-]\d\d:?\d\d)$'
                   then (p_fecha_inicio::timestamptz at time zone 'America/Mexico_City')
                   else p_fecha_inicio::timestamp end;
  insert into erp_configuracion (id_negocio, dia_corte_nomina, fecha_inicio_nomina, actualizado_en)
  values (p_id_negocio, p_dia_corte, v_inicio, now())
  on conflict (id_negocio) do update
     set dia_corte_nomina = excluded.dia_corte_nomina,
         fecha_inicio_nomina = excluded.fecha_inicio_nomina,
         actualizado_en = now();
  if coalesce(p_reiniciar_saldos, false) then
    update empleados_negocio set saldo_sueldo_pendiente = 0, ultima_fecha_corte_devengada = null
     where id_negocio = p_id_negocio;
  end if;
  return true;
end
$$;
revoke all on function reiniciar_periodo_nomina(text, integer, text, boolean) from public;
grant execute on function reiniciar_periodo_nomina(text, integer, text, boolean) to authenticated, service_role;

-- Adds one base salary per employee for every weekly cut from the period start (or the employee's start,
-- when later) up to today, Mexico City time. Each cut is recorded, so calling again adds nothing. Returns how
-- many salaries this call added.
create or replace function sincronizar_devengo_nomina(p_id_negocio text) returns integer
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_dia integer;
  v_inicio date;
  v_hoy date := (now() at time zone 'America/Mexico_City')::date;
  v_empleado record;
  v_corte date;
  v_agregados integer := 0;
  v_nuevo boolean;
begin
  if p_id_negocio is null or not korvel_private.puede_negocio(p_id_negocio) then
    raise exception 'Negocio ajeno' using errcode = '42501';
  end if;
  select coalesce(dia_corte_nomina, 6), fecha_inicio_nomina::date into v_dia, v_inicio
    from erp_configuracion where id_negocio = p_id_negocio;
  if v_inicio is null then
    return 0;
  end if;
  for v_empleado in
    select id, sueldo_base, creado_en from empleados_negocio
     where id_negocio = p_id_negocio and coalesce(sueldo_base, 0) > 0
     order by id
     for update
  loop
    v_corte := greatest(v_inicio, (v_empleado.creado_en at time zone 'America/Mexico_City')::date);
    -- The first cut on or after the start.
    v_corte := v_corte + ((v_dia - extract(isodow from v_corte)::integer + 7) % 7);
    while v_corte <= v_hoy loop
      insert into nomina_devengos (id_negocio, id_empleado, fecha_corte, monto)
      values (p_id_negocio, v_empleado.id, v_corte, v_empleado.sueldo_base)
      on conflict do nothing
      returning true into v_nuevo;
      if coalesce(v_nuevo, false) then
        update empleados_negocio
           set saldo_sueldo_pendiente = coalesce(saldo_sueldo_pendiente, 0) + v_empleado.sueldo_base,
               ultima_fecha_corte_devengada = greatest(ultima_fecha_corte_devengada, v_corte)
         where id = v_empleado.id and id_negocio = p_id_negocio;
        v_agregados := v_agregados + 1;
      end if;
      v_nuevo := null;
      v_corte := v_corte + 7;
    end loop;
  end loop;
  return v_agregados;
end
$$;
revoke all on function sincronizar_devengo_nomina(text) from public;
grant execute on function sincronizar_devengo_nomina(text) to authenticated, service_role;

-- Lowers the pending salary by what a payroll paid; may go below zero (an advance). With a payroll id it
-- applies once: a repeat answers false and changes nothing.
create or replace function descontar_saldo_nomina_empleado(p_id_negocio text, p_id_empleado text,
                                                           p_monto_liquidado numeric, p_id_nomina text default null)
returns boolean
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_nuevo boolean;
begin
  if p_id_negocio is null or not korvel_private.administra_negocio(p_id_negocio) then
    raise exception 'Solo un administrador del negocio liquida nóminas' using errcode = '42501';
  end if;
  if p_id_nomina is not null then
    insert into nomina_descuentos_aplicados (id_nomina, id_negocio, id_empleado, monto)
    values (p_id_nomina, p_id_negocio, p_id_empleado, coalesce(p_monto_liquidado, 0))
    on conflict do nothing
    returning true into v_nuevo;
    if not coalesce(v_nuevo, false) then
      return false;
    end if;
  end if;
  update empleados_negocio
     set saldo_sueldo_pendiente = coalesce(saldo_sueldo_pendiente, 0) - coalesce(p_monto_liquidado, 0)
   where id = p_id_empleado and id_negocio = p_id_negocio;
  return true;
end
$$;
revoke all on function descontar_saldo_nomina_empleado(text, text, numeric, text) from public;
grant execute on function descontar_saldo_nomina_empleado(text, text, numeric, text) to authenticated, service_role;
