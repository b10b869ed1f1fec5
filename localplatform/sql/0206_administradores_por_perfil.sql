-- An administrator's own sign-in acts as admin in the business their profile belongs to (the staff row comes
-- later, when they set their PIN), and no one makes themself an administrator: a profile takes the admin
-- role in a business only from someone who already administers it (or its owner, for themself). The kitchen's
-- demand light is the one setting of the business anyone of it may change.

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
    else coalesce(
      (select e.rol from empleados_negocio e where e.id = t.sub and e.id_negocio = p_id_negocio and e.estado_acceso),
      (select p.rol from profiles p where p.id = t.sub and p.id_negocio = p_id_negocio and p.rol = 'admin'
         and not exists (select 1 from empleados_negocio e where e.id = t.sub and e.id_negocio = p_id_negocio)))
  end
  from t
$$;

create or replace function korvel_private.fn_lp_perfil_administrador() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
begin
  if current_user = 'authenticated' and new.rol = 'admin' and new.id_negocio is not null
     and (tg_op = 'INSERT' or (old.rol, old.id_negocio) is distinct from (new.rol, new.id_negocio))
     and not (exists (select 1 from negocios n where n.id = new.id_negocio and n.id_profile = korvel_private.uid())
              or exists (select 1 from empleados_negocio e where e.id = korvel_private.uid()
                         and e.id_negocio = new.id_negocio and e.rol in ('admin', 'super_admin') and e.estado_acceso)) then
    raise exception 'Solo un administrador del negocio puede nombrar administradores' using errcode = '42501';
  end if;
  return new;
end
$$;
drop trigger if exists profiles_autoriza_rol on profiles;
create trigger profiles_autoriza_rol before insert or update of rol, id_negocio on profiles
  for each row execute function korvel_private.fn_lp_perfil_administrador();

drop trigger if exists negocios_autoriza_rol on negocios;
create trigger negocios_autoriza_rol before update or delete on negocios
  for each row execute function korvel_private.fn_lp_solo_administracion('id', 'demanda_actual');
drop function if exists korvel_private.fn_lp_negocio_por_rol();
