-- Who did it is the caller. A row that records its author (a loss, a ledger entry, a cut, a movement, a payroll,
-- a recurring payment, a reminder), written directly or by a procedure, takes the caller from the token: the
-- caller's own id stands; an administrator, or the business's terminal for whoever signed in on it offline, may name
-- one of the business's staff; any other id named is replaced by the caller's (a staff member's PIN session records
-- the staff member).

create or replace function korvel_private.autor_admitido(p_id_negocio text, p_id_usuario text) returns boolean
language sql stable security definer set search_path = public, korvel_private, pg_temp as $$
  with c as (select korvel_private.fn_lp_jwt_claims() as claims)
  select korvel_private.rol_api() not in ('anon', 'authenticated')
      or p_id_usuario = c.claims ->> 'sub' or p_id_usuario = coalesce(c.claims ->> 'id_empleado', '')
      or (coalesce(korvel_private.administra_negocio(p_id_negocio)
                   or korvel_private.rol_en_negocio(p_id_negocio) = 'terminal', false)
          and exists (select 1 from empleados_negocio e where e.id = p_id_usuario and e.id_negocio = p_id_negocio))
    from c
$$;
revoke all on function korvel_private.autor_admitido(text, text) from public;
grant execute on function korvel_private.autor_admitido(text, text) to authenticated, service_role;

create or replace function korvel_private.fn_lp_autor_es_el_llamante() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
declare
  v_claims jsonb := korvel_private.fn_lp_jwt_claims();
  v_autor text := nullif(btrim(to_jsonb(new) ->> 'id_usuario'), '');
begin
  if korvel_private.rol_api() not in ('anon', 'authenticated')
     or (tg_op = 'UPDATE' and new.id_usuario is not distinct from old.id_usuario) then
    return new;
  end if;
  if v_autor is null then
    -- A terminal with nobody signed in names nobody.
    if nullif(v_claims ->> 'id_empleado', '') is not null
       or coalesce(v_claims ->> 'is_terminal', 'false') <> 'true' then
      new.id_usuario := coalesce(nullif(v_claims ->> 'id_empleado', ''), v_claims ->> 'sub');
    end if;
  elsif not coalesce(korvel_private.autor_admitido(coalesce(new.id_negocio, v_claims ->> 'id_negocio'), v_autor),
                    false) then
    -- Anyone else named is not the caller's to name: the row records the caller (a staff member's PIN session
    -- the staff member, whoever the device's account is).
    new.id_usuario := coalesce(nullif(v_claims ->> 'id_empleado', ''), v_claims ->> 'sub');
  end if;
  return new;
end
$$;

do $$
declare
  v_tabla text;
begin
  foreach v_tabla in array array['erp_mermas', 'erp_transacciones', 'cortes_caja', 'movimientos_caja', 'erp_nominas',
                                 'erp_pagos_habituales', 'erp_recordatorios'] loop
    execute format('drop trigger if exists %I on %I', v_tabla || '_autor_es_el_llamante', v_tabla);
    execute format('create trigger %I before insert or update of id_usuario on %I for each row '
                   'execute function korvel_private.fn_lp_autor_es_el_llamante()',
                   v_tabla || '_autor_es_el_llamante', v_tabla);
  end loop;
end
$$;

-- Ledger procedures that checked only the caller's business now check its role too: an entry is stored by the
-- ledger's writers, and by the cashier for the counter's bookings (a new entry only); a supplier is removed by the
-- ledger's writers.
do $$
begin
  execute 'alter function fn_erp_registrar_transaccion(jsonb, boolean, text) rename to fn_lp_registrar_transaccion_sin_rol';
  execute 'alter function fn_lp_registrar_transaccion_sin_rol(jsonb, boolean, text) set schema korvel_private';
  execute 'alter function fn_erp_eliminar_proveedor(text) rename to fn_lp_eliminar_proveedor_sin_rol';
  execute 'alter function fn_lp_eliminar_proveedor_sin_rol(text) set schema korvel_private';
end
$$;
revoke all on function korvel_private.fn_lp_registrar_transaccion_sin_rol(jsonb, boolean, text),
  korvel_private.fn_lp_eliminar_proveedor_sin_rol(text) from public, anon, authenticated;

create or replace function fn_erp_registrar_transaccion(p_transaccion jsonb, p_edicion boolean default false,
                                                        p_concepto_salida text default null) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_negocio text := p_transaccion ->> 'id_negocio';
  v_guardada boolean := exists (select 1 from erp_transacciones
                                 where id_transaccion = nullif(btrim(p_transaccion ->> 'id_transaccion'), ''));
begin
  if v_negocio is null or not korvel_private.puede_negocio(v_negocio)
     or not korvel_private.actua_con_rol(v_negocio, '{libro,cajero}')
     or (coalesce(p_edicion, v_guardada) and not korvel_private.actua_con_rol(v_negocio, '{libro}')) then
    raise exception 'Tu rol no registra movimientos en el libro de este negocio' using errcode = '42501';
  end if;
  return korvel_private.fn_lp_registrar_transaccion_sin_rol(p_transaccion, p_edicion, p_concepto_salida);
end
$$;

create or replace function fn_erp_eliminar_proveedor(p_id_proveedor text) returns text
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_negocio text := (select id_negocio from proveedores where id_proveedor = p_id_proveedor);
begin
  if v_negocio is not null and not korvel_private.actua_con_rol(v_negocio, '{libro}') then
    raise exception 'No tienes acceso a este proveedor.' using errcode = '42501';
  end if;
  return korvel_private.fn_lp_eliminar_proveedor_sin_rol(p_id_proveedor);
end
$$;
revoke all on function fn_erp_registrar_transaccion(jsonb, boolean, text), fn_erp_eliminar_proveedor(text) from public;
grant execute on function fn_erp_registrar_transaccion(jsonb, boolean, text), fn_erp_eliminar_proveedor(text)
  to authenticated, service_role;

-- A credit payment's step on a group's balance. The operation's own record fixes what may move: the cash it took
-- or paid out at the register (its movement, by the same amount), the payroll that withheld it (up to what was
-- withheld), or, while the payroll row is still to be written, the tickets and vouchers the operation paid (up to
-- what they now read paid). Each step key moves the balance once: a repeat answers {repetido: true} and moves
-- nothing.
create or replace function fn_mover_balance_credito(p_id_negocio text, p_id_grupo text, p_cambio numeric,
                                                    p_clave text) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_operacion text := split_part(coalesce(p_clave, ''), '/grupo/', 1);
  v_cambio numeric := round(coalesce(p_cambio, 0), 2);
begin
  if p_id_negocio is null or not korvel_private.puede_negocio(p_id_negocio)
     or not korvel_private.actua_con_rol(p_id_negocio, '{libro,cajero}') then
    raise exception 'Tu rol no mueve el balance de los grupos de este negocio' using errcode = '42501';
  end if;
  if v_operacion = '' or position('/grupo/' in p_clave) = 0 then
    raise exception 'El paso no trae la clave de su operación' using errcode = '22023';
  end if;
  if not exists (select 1 from movimientos_caja m where m.id_movimiento = v_operacion
                  and m.id_negocio = p_id_negocio and round(abs(m.monto), 2) = abs(v_cambio))
     and not exists (select 1 from erp_nominas n where n.id_nomina = v_operacion and n.id_negocio = p_id_negocio
                      and abs(v_cambio) <= round(coalesce(n.total_deducciones, 0), 2))
     and abs(v_cambio) > (select coalesce(sum(round(coalesce(v.monto_pagado, 0), 2)), 0)
                            from abonos_credito_aplicados a
                            join ventas v on a.tabla = 'ventas' and v.id_venta = a.id_fila
                           where a.id_operacion = v_operacion and v.id_negocio = p_id_negocio)
                       + (select coalesce(sum(round(coalesce(c.monto_pagado, 0), 2)), 0)
                            from abonos_credito_aplicados a
                            join vales_clientes c on a.tabla = 'vales_clientes' and c.id_vale = a.id_fila
                           where a.id_operacion = v_operacion and c.id_negocio = p_id_negocio) then
    raise exception 'El balance se mueve solo con el dinero que la operación registró' using errcode = '42501';
  end if;
  begin
    update grupos_negocio
       set balance = coalesce(balance, 0) + v_cambio,
           id_operacion_credito = p_clave
     where id_grupo = p_id_grupo and id_negocio = p_id_negocio;
  exception when unique_violation then
    return jsonb_build_object('movido', false, 'repetido', true);
  end;
  return jsonb_build_object('movido', found, 'repetido', false);
end
$$;
revoke all on function fn_mover_balance_credito(text, text, numeric, text) from public;
grant execute on function fn_mover_balance_credito(text, text, numeric, text) to authenticated, service_role;
