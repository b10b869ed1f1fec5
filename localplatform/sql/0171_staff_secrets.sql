-- Staff PIN hashes and offline verifiers move out of empleados_negocio into a table no API role reads.
-- The staff form still writes `pin_acceso` / `pin_erp` in the clear on empleados_negocio: a trigger hashes
-- them into the secret table and stores nothing in the row; those two columns cannot be read back.

create table if not exists korvel_private.secretos_empleado (
  id text not null,
  id_negocio text not null,
  pin_acceso text,
  pin_erp text,
  offline_pin_verifier text,
  primary key (id, id_negocio)
);
revoke all on korvel_private.secretos_empleado from public;
grant select on korvel_private.secretos_empleado to service_role;

do $$
begin
  if exists (select 1 from information_schema.columns
             where table_name = 'empleados_negocio' and column_name = 'offline_pin_verifier') then
    insert into korvel_private.secretos_empleado (id, id_negocio, pin_acceso, pin_erp, offline_pin_verifier)
    select id, id_negocio, pin_acceso, pin_erp, offline_pin_verifier from empleados_negocio
    where pin_acceso is not null or pin_erp is not null
    on conflict do nothing;
    alter table empleados_negocio drop column tiene_pin_acceso, drop column tiene_pin_erp,
      drop column offline_pin_verifier;
    alter table empleados_negocio add column tiene_pin_acceso boolean not null default false,
      add column tiene_pin_erp boolean not null default false;
    drop trigger if exists empleados_negocio_hash_pins on empleados_negocio;
    update empleados_negocio e set pin_acceso = null, pin_erp = null,
      tiene_pin_acceso = s.pin_acceso is not null, tiene_pin_erp = s.pin_erp is not null
    from korvel_private.secretos_empleado s where s.id = e.id and s.id_negocio = e.id_negocio;
  end if;
end
$$;
drop function if exists korvel_private.fn_lp_hash_pins();

-- A PIN written in the clear is checked against the other staff of the business, hashed into the secret
-- table with its offline verifier (SHA-256 of "business:employee:pin", the form terminals check against),
-- and never stored in the row. An empty or missing PIN leaves the stored one as it is.
create or replace function korvel_private.fn_lp_guardar_pines() returns trigger
language plpgsql security definer set search_path = public, korvel_private, extensions, pg_temp as $$
declare
  v_secreto korvel_private.secretos_empleado;
  v_otro record;
  v_pin text := nullif(btrim(coalesce(new.pin_acceso, '')), '');
  v_pin_erp text := nullif(btrim(coalesce(new.pin_erp, '')), '');
begin
  new.pin_acceso := null;
  new.pin_erp := null;
  -- Refused before anything is compared, so a PIN of another business is never probed.
  if (v_pin is not null or v_pin_erp is not null) and not korvel_private.puede_negocio(new.id_negocio) then
    raise exception 'new row violates row-level security policy for table "empleados_negocio"'
      using errcode = '42501';
  end if;
  if tg_op = 'UPDATE' and (old.id, old.id_negocio) is distinct from (new.id, new.id_negocio) then
    update korvel_private.secretos_empleado set id = new.id, id_negocio = new.id_negocio
    where id = old.id and id_negocio = old.id_negocio;
  end if;
  select * into v_secreto from korvel_private.secretos_empleado where id = new.id and id_negocio = new.id_negocio;
  if v_pin is not null then
    for v_otro in
      select s.pin_acceso from korvel_private.secretos_empleado s
      join empleados_negocio e on e.id = s.id and e.id_negocio = s.id_negocio
      where s.id_negocio = new.id_negocio and s.id <> new.id and s.pin_acceso is not null
    loop
      if v_otro.pin_acceso = crypt(v_pin, v_otro.pin_acceso) then
        raise exception 'PIN_DUPLICADO: otro empleado ya usa ese PIN' using errcode = 'P0001';
      end if;
    end loop;
  end if;
  if v_pin is not null or v_pin_erp is not null then
    insert into korvel_private.secretos_empleado (id, id_negocio, pin_acceso, pin_erp, offline_pin_verifier)
    values (new.id, new.id_negocio,
            case when v_pin is not null then crypt(v_pin, gen_salt('bf', 8)) end,
            case when v_pin_erp is not null then crypt(v_pin_erp, gen_salt('bf', 8)) end,
            case when v_pin is not null
                 then encode(digest(new.id_negocio || ':' || new.id || ':' || v_pin, 'sha256'), 'hex') end)
    on conflict (id, id_negocio) do update set
      pin_acceso = coalesce(excluded.pin_acceso, secretos_empleado.pin_acceso),
      pin_erp = coalesce(excluded.pin_erp, secretos_empleado.pin_erp),
      offline_pin_verifier = coalesce(excluded.offline_pin_verifier, secretos_empleado.offline_pin_verifier)
    returning * into v_secreto;
  end if;
  new.tiene_pin_acceso := v_secreto.pin_acceso is not null;
  new.tiene_pin_erp := v_secreto.pin_erp is not null;
  return new;
end
$$;
drop trigger if exists empleados_negocio_guardar_pines on empleados_negocio;
create trigger empleados_negocio_guardar_pines before insert or update on empleados_negocio
  for each row execute function korvel_private.fn_lp_guardar_pines();

create or replace function korvel_private.fn_lp_borrar_secretos() returns trigger
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
begin
  delete from korvel_private.secretos_empleado where id = old.id and id_negocio = old.id_negocio;
  return null;
end
$$;
drop trigger if exists empleados_negocio_borrar_secretos on empleados_negocio;
create trigger empleados_negocio_borrar_secretos after delete on empleados_negocio
  for each row execute function korvel_private.fn_lp_borrar_secretos();

-- The PIN columns are write-only: select lists every other column.
revoke select on empleados_negocio from authenticated;
do $$
begin
  execute (select format('grant select (%s) on empleados_negocio to authenticated',
                         string_agg(quote_ident(attname), ', ' order by attnum))
           from pg_attribute
           where attrelid = 'empleados_negocio'::regclass and attnum > 0 and not attisdropped
             and attname not in ('pin_acceso', 'pin_erp'));
end
$$;

-- The staff list of a business, with each one's offline verifier, for signed-in devices of that business.
create or replace function fn_listar_empleados_pos(p_id_negocio text) returns jsonb
language plpgsql stable security definer set search_path = public, korvel_private, pg_temp as $$
begin
  if not korvel_private.puede_negocio(p_id_negocio) then
    raise exception 'Solo los dispositivos del negocio pueden ver a su personal' using errcode = '42501';
  end if;
  return (select coalesce(jsonb_agg((to_jsonb(e) - 'pin_acceso' - 'pin_erp')
                                    || jsonb_build_object('display_name', p.display_name,
                                                          'offline_pin_verifier', s.offline_pin_verifier)
                                    order by e.nombre_pos), '[]'::jsonb)
          from empleados_negocio e
          left join profiles p on p.id = e.id
          left join korvel_private.secretos_empleado s on s.id = e.id and s.id_negocio = e.id_negocio
          where e.id_negocio = p_id_negocio);
end
$$;

-- Callers cannot see other people's profiles, so a new profile with an e-mail another profile already has
-- is refused here (the app then links instead of making a second profile).
create or replace function korvel_private.fn_lp_correo_unico() returns trigger
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
begin
  if korvel_private.rol_api() in ('anon', 'authenticated') and nullif(btrim(new.email), '') is not null
     and exists (select 1 from profiles p where lower(p.email) = lower(btrim(new.email)) and p.id <> new.id) then
    raise exception 'El correo ya pertenece a otro perfil' using errcode = '23505';
  end if;
  return new;
end
$$;
drop trigger if exists profiles_correo_unico on profiles;
create trigger profiles_correo_unico before insert or update of email on profiles
  for each row execute function korvel_private.fn_lp_correo_unico();
