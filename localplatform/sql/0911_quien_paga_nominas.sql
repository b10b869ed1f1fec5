-- Who may pay a payroll, decided in one place: the business's administrators and its cashiers (the staff who
-- hand out money from the register). The client asks it before writing anything (fn_puede_pagar_nomina), the
-- payroll procedures check it, and the row rule on erp_nominas follows it. A payroll's expense and the lowering
-- of the employee's pending salary are one transaction (fn_registrar_gasto_nomina), so a payroll stopped at any
-- later step is no longer owed, and its retry under the same payroll id completes it.

create or replace function korvel_private.paga_nominas(p_id_negocio text) returns boolean
language sql stable security definer set search_path = public, korvel_private, pg_temp as $$
  select p_id_negocio is not null
         and coalesce(korvel_private.rol_en_negocio(p_id_negocio) in ('admin', 'super_admin', 'cajero'), false)
$$;
revoke all on function korvel_private.paga_nominas(text) from public;
grant execute on function korvel_private.paga_nominas(text) to authenticated, service_role;

create or replace function fn_puede_pagar_nomina(p_id_negocio text) returns boolean
language sql stable security definer set search_path = public, korvel_private, pg_temp as $$
  select korvel_private.paga_nominas(p_id_negocio)
$$;
revoke all on function fn_puede_pagar_nomina(text) from public;
grant execute on function fn_puede_pagar_nomina(text) to authenticated, service_role;

-- Lowers the pending salary once per payroll id; the caller has been checked.
create or replace function korvel_private.descontar_sueldo_nomina(p_id_negocio text, p_id_empleado text,
                                                                  p_monto_liquidado numeric, p_id_nomina text)
returns boolean
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_nuevo boolean;
begin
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
revoke all on function korvel_private.descontar_sueldo_nomina(text, text, numeric, text) from public;

create or replace function descontar_saldo_nomina_empleado(p_id_negocio text, p_id_empleado text,
                                                           p_monto_liquidado numeric, p_id_nomina text default null)
returns boolean
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
begin
  if not korvel_private.paga_nominas(p_id_negocio) then
    raise exception 'Solo un administrador o un cajero del negocio paga nóminas' using errcode = '42501';
  end if;
  return korvel_private.descontar_sueldo_nomina(p_id_negocio, p_id_empleado, p_monto_liquidado, p_id_nomina);
end
$$;
revoke all on function descontar_saldo_nomina_empleado(text, text, numeric, text) from public;
grant execute on function descontar_saldo_nomina_empleado(text, text, numeric, text) to authenticated, service_role;

-- The payroll's expense (as fn_erp_registrar_transaccion stores it: a repeat answers the stored entry) and the
-- pending salary lowered by p_monto_liquidado, together or not at all.
create or replace function fn_registrar_gasto_nomina(p_transaccion jsonb, p_id_nomina text, p_id_empleado text,
                                                     p_monto_liquidado numeric) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_negocio text := p_transaccion ->> 'id_negocio';
  v_resultado jsonb;
begin
  if not korvel_private.paga_nominas(v_negocio) then
    raise exception 'Solo un administrador o un cajero del negocio paga nóminas' using errcode = '42501';
  end if;
  if nullif(btrim(p_id_nomina), '') is null or nullif(btrim(p_id_empleado), '') is null then
    raise exception 'La nómina no trae su identificador' using errcode = '22023';
  end if;
  v_resultado := fn_erp_registrar_transaccion(p_transaccion, false, null);
  perform korvel_private.descontar_sueldo_nomina(v_negocio, p_id_empleado, p_monto_liquidado, btrim(p_id_nomina));
  return v_resultado;
end
$$;
revoke all on function fn_registrar_gasto_nomina(jsonb, text, text, numeric) from public;
grant execute on function fn_registrar_gasto_nomina(jsonb, text, text, numeric) to authenticated, service_role;

-- Payroll rows: stored by who may pay them; changed or removed by administrators only.
create or replace function korvel_private.fn_lp_nomina_por_rol() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
declare
  v_fila erp_nominas := case when tg_op = 'DELETE' then old else new end;
begin
  if current_user = 'authenticated'
     and not (case when tg_op = 'INSERT' then korvel_private.paga_nominas(v_fila.id_negocio)
                   else korvel_private.administra_negocio(v_fila.id_negocio) end) then
    raise exception 'Solo un administrador o un cajero del negocio paga nóminas' using errcode = '42501';
  end if;
  return v_fila;
end
$$;
drop trigger if exists erp_nominas_autoriza_rol on erp_nominas;
create trigger erp_nominas_autoriza_rol before insert or update or delete on erp_nominas
  for each row execute function korvel_private.fn_lp_nomina_por_rol();
