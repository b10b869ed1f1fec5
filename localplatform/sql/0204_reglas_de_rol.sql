-- Staff roles hold in the backend, not only on the screens. The role a caller acts with in a business:
-- an operator's token (a PIN login) carries the role of its shift; a person's own sign-in acts as the owner
-- (admin) of the businesses they own, else with their staff row's role; a terminal with nobody signed in on
-- it is 'terminal'. Checks apply to what a caller writes directly through the API (current_user
-- `authenticated`); procedures check their callers themselves.

create or replace function korvel_private.rol_en_negocio(p_id_negocio text) returns text
language sql stable security definer set search_path = public, korvel_private, pg_temp as $$
  with c as (select korvel_private.fn_lp_jwt_claims() as claims),
       t as (select claims ->> 'sub' as sub, nullif(claims ->> 'rol_app', '') as rol_app,
                    nullif(claims ->> 'id_empleado', '') as empleado,
                    coalesce(claims ->> 'is_terminal', 'false') = 'true' as terminal,
                    claims ->> 'id_negocio' as negocio
             from c)
  select case
    when korvel_private.rol_api() not in ('anon', 'authenticated') then 'admin'
    when t.empleado is not null then
      case when t.negocio = p_id_negocio then coalesce(t.rol_app, 'cliente') end
    when t.terminal then case when t.negocio = p_id_negocio then 'terminal' end
    when exists (select 1 from negocios n where n.id = p_id_negocio and n.id_profile = t.sub) then 'admin'
    when exists (select 1 from profiles p where p.id = t.sub and p.rol = 'super_admin') then 'super_admin'
    else (select e.rol from empleados_negocio e where e.id = t.sub and e.id_negocio = p_id_negocio and e.estado_acceso)
  end
  from t
$$;
grant execute on function korvel_private.rol_en_negocio(text) to authenticated, service_role;

create or replace function korvel_private.administra_negocio(p_id_negocio text) returns boolean
language sql stable as $$
  select coalesce(korvel_private.rol_en_negocio(p_id_negocio) in ('admin', 'super_admin'), false)
$$;
grant execute on function korvel_private.administra_negocio(text) to authenticated, service_role;

-- Only the business's administrators change or remove it (its owner creates it).
create or replace function korvel_private.fn_lp_negocio_por_rol() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
begin
  if current_user = 'authenticated' and not korvel_private.administra_negocio(old.id) then
    raise exception 'Solo un administrador del negocio puede cambiar sus datos' using errcode = '42501';
  end if;
  return case when tg_op = 'DELETE' then old else new end;
end
$$;
drop trigger if exists negocios_autoriza_rol on negocios;
create trigger negocios_autoriza_rol before update or delete on negocios
  for each row execute function korvel_private.fn_lp_negocio_por_rol();

-- Staff rows: administrators write them; anyone else only their own row (their PIN, their printers), and
-- never their role, their rights or their access.
create or replace function korvel_private.fn_lp_empleado_por_rol() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
declare
  v_fila empleados_negocio := case when tg_op = 'DELETE' then old else new end;
begin
  if current_user <> 'authenticated' or korvel_private.administra_negocio(v_fila.id_negocio) then
    return case when tg_op = 'DELETE' then old else new end;
  end if;
  if v_fila.id is distinct from korvel_private.uid() or tg_op = 'DELETE'
     or (tg_op = 'INSERT' and (new.rol in ('admin', 'super_admin') or 'admin' = any (coalesce(new.roles, '{}'))
                               or coalesce(new.acceso_erp, false)))
     or (tg_op = 'UPDATE' and (new.rol, new.roles, new.acceso_erp, new.estado_acceso, new.id_negocio)
                              is distinct from (old.rol, old.roles, old.acceso_erp, old.estado_acceso, old.id_negocio))
  then
    raise exception 'Solo un administrador del negocio puede cambiar al personal' using errcode = '42501';
  end if;
  return new;
end
$$;
-- Named to run before the PIN trigger, so a refused write derives no verifier.
drop trigger if exists empleados_negocio_autoriza_rol on empleados_negocio;
create trigger empleados_negocio_autoriza_rol before insert or update or delete on empleados_negocio
  for each row execute function korvel_private.fn_lp_empleado_por_rol();

-- Products: administrators write them; others only mark what is left in stock.
create or replace function korvel_private.fn_lp_producto_por_rol() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
declare
  v_fila productos := case when tg_op = 'DELETE' then old else new end;
begin
  if current_user <> 'authenticated' or korvel_private.administra_negocio(v_fila.id_negocio) then
    return case when tg_op = 'DELETE' then old else new end;
  end if;
  if tg_op <> 'UPDATE' or (to_jsonb(new) - 'en_stock') is distinct from (to_jsonb(old) - 'en_stock') then
    raise exception 'Solo un administrador del negocio puede cambiar el catálogo' using errcode = '42501';
  end if;
  return new;
end
$$;
drop trigger if exists productos_autoriza_rol on productos;
create trigger productos_autoriza_rol before insert or update or delete on productos
  for each row execute function korvel_private.fn_lp_producto_por_rol();

-- Sales: the kitchen follows orders but never touches what they cost or what was paid.
create or replace function korvel_private.fn_lp_venta_por_rol() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
begin
  if current_user = 'authenticated' and korvel_private.rol_en_negocio(new.id_negocio) = 'cocinero'
     and (new.subtotal, new.total, new.total_pos, new.monto_pagado, new.monto_recibido, new.monto_billetera,
          new.descuento, new.propina, new.cambio, new.costo_envio, new.metodo_pago, new.estado_venta)
         is distinct from
         (old.subtotal, old.total, old.total_pos, old.monto_pagado, old.monto_recibido, old.monto_billetera,
          old.descuento, old.propina, old.cambio, old.costo_envio, old.metodo_pago, old.estado_venta) then
    raise exception 'La cocina no puede cambiar el cobro de una venta' using errcode = '42501';
  end if;
  return new;
end
$$;
drop trigger if exists ventas_autoriza_rol on ventas;
create trigger ventas_autoriza_rol before update on ventas
  for each row execute function korvel_private.fn_lp_venta_por_rol();

-- A staff member's profile is made by the business's administrators.
do $$
begin
  execute 'alter function fn_asegurar_perfil_empleado(text, text, text, text, text) rename to fn_lp_asegurar_perfil_sin_rol';
  execute 'alter function fn_lp_asegurar_perfil_sin_rol(text, text, text, text, text) set schema korvel_private';
end
$$;
revoke execute on function korvel_private.fn_lp_asegurar_perfil_sin_rol(text, text, text, text, text)
  from public, anon, authenticated;
create or replace function fn_asegurar_perfil_empleado(p_id_empleado text, p_telefono text default null,
                                                       p_nombre text default null, p_rol text default null,
                                                       p_id_negocio text default null) returns text
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
begin
  if p_id_negocio is null or not korvel_private.administra_negocio(p_id_negocio) then
    raise exception 'Solo un administrador del negocio puede dar de alta a sus empleados' using errcode = '42501';
  end if;
  return korvel_private.fn_lp_asegurar_perfil_sin_rol(p_id_empleado, p_telefono, p_nombre, p_rol, p_id_negocio);
end
$$;
