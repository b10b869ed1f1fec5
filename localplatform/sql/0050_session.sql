-- Sign-in and session: PINs stored hashed, the staff list, the employee's profile, a terminal's profile,
-- and re-keying a profile to a new sign-in id.

-- PINs arrive in the clear from the staff form and are kept only as bcrypt hashes. The offline verifier
-- (SHA-256 of "business:employee:pin") is what terminals check PINs against without a connection.
create or replace function fn_lp_hash_pins() returns trigger
language plpgsql as $$
declare
  v_other record;
begin
  if new.pin_acceso = '' then
    new.pin_acceso := null;
  end if;
  if new.pin_erp = '' then
    new.pin_erp := null;
  end if;
  if new.pin_acceso is not null and new.pin_acceso !~ '^\$2[aby]\$' then
    for v_other in
      select pin_acceso from empleados_negocio
      where id_negocio = new.id_negocio and id <> new.id and pin_acceso is not null
    loop
      if v_other.pin_acceso = extensions.crypt(new.pin_acceso, v_other.pin_acceso) then
        raise exception 'PIN_DUPLICADO: otro empleado ya usa ese PIN' using errcode = 'P0001';
      end if;
    end loop;
    new.offline_pin_verifier := encode(extensions.digest(new.id_negocio || ':' || new.id || ':' || new.pin_acceso,
                                                         'sha256'), 'hex');
    new.pin_acceso := extensions.crypt(new.pin_acceso, extensions.gen_salt('bf', 8));
  elsif new.pin_acceso is null then
    new.offline_pin_verifier := null;
  end if;
  if new.pin_erp is not null and new.pin_erp !~ '^\$2[aby]\$' then
    new.pin_erp := extensions.crypt(new.pin_erp, extensions.gen_salt('bf', 8));
  end if;
  return new;
end
$$;
drop trigger if exists empleados_negocio_hash_pins on empleados_negocio;
create trigger empleados_negocio_hash_pins before insert or update of pin_acceso, pin_erp on empleados_negocio
  for each row execute function fn_lp_hash_pins();

-- The staff of a business, without PIN hashes.
create or replace function fn_listar_empleados_pos(p_id_negocio text) returns jsonb
language sql stable as $$
  select coalesce(jsonb_agg((to_jsonb(e) - 'pin_acceso' - 'pin_erp')
                            || jsonb_build_object('display_name', p.display_name)
                            order by e.nombre_pos), '[]'::jsonb)
  from empleados_negocio e left join profiles p on p.id = e.id
  where e.id_negocio = p_id_negocio
$$;

-- The profile id under which an employee's staff row is written: the employee's own profile, else the
-- profile with the same telephone, else a new one.
create or replace function fn_asegurar_perfil_empleado(p_id_empleado text, p_telefono text default null,
                                                       p_nombre text default null, p_rol text default null,
                                                       p_id_negocio text default null) returns text
language plpgsql as $$
declare
  v_digits text := right(regexp_replace(coalesce(p_telefono, ''), '\D', '', 'g'), 10);
  v_id text;
  v_rol text;
begin
  select id, rol into v_id, v_rol from profiles where id = nullif(p_id_empleado, '');
  if v_id is null and v_digits <> '' then
    select id, rol into v_id, v_rol from profiles
    where telefono in ('+52' || v_digits, v_digits) order by created_at limit 1;
  end if;
  if v_id is null then
    v_id := coalesce(nullif(p_id_empleado, ''), gen_random_uuid()::text);
    insert into profiles (id, display_name, telefono, rol, id_negocio)
    values (v_id, nullif(trim(p_nombre), ''), nullif('+52' || v_digits, '+52'), p_rol, p_id_negocio);
  else
    -- An administrator keeps their own role and business.
    update profiles set
      display_name = coalesce(display_name, nullif(trim(p_nombre), '')),
      telefono = coalesce(telefono, nullif('+52' || v_digits, '+52')),
      rol = case when v_rol in ('admin', 'super_admin') then rol else coalesce(p_rol, rol) end,
      id_negocio = case when v_rol in ('admin', 'super_admin') then id_negocio
                        else coalesce(p_id_negocio, id_negocio) end
    where id = v_id;
  end if;
  return v_id;
end
$$;

-- Dismissal: access off (which tells the employee's terminals through the realtime tree).
create or replace function fn_dar_baja_empleado_negocio(p_id_empleado text, p_id_negocio text) returns void
language sql as $$
  update empleados_negocio set estado_acceso = 'baja' where id = p_id_empleado and id_negocio = p_id_negocio
$$;

-- The profile of the calling terminal, which the backend knows from the token's claims.
create or replace function fn_obtener_perfil_terminal() returns jsonb
language plpgsql stable as $$
declare
  v_claims jsonb := coalesce(nullif(current_setting('request.jwt.claims', true), ''), '{}')::jsonb;
  v_terminal terminales_negocio;
  v_profile jsonb;
begin
  if coalesce((v_claims ->> 'is_terminal')::boolean, false) is false then
    raise exception 'La sesión no es de una terminal' using errcode = 'P0001';
  end if;
  select * into v_terminal from terminales_negocio
  where id = v_claims ->> 'id_terminal' or firebase_uid_terminal = v_claims ->> 'sub'
  limit 1;
  if not found or v_terminal.revocada then
    raise exception 'TERMINAL_REVOCADA' using errcode = 'P0001';
  end if;
  select to_jsonb(p) into v_profile from profiles p where p.id = v_terminal.firebase_uid_terminal;
  return coalesce(v_profile, jsonb_build_object('id', v_terminal.firebase_uid_terminal,
                                                'display_name', v_terminal.nombre, 'rol', 'terminal_base'))
    || jsonb_build_object(
         'id_negocio', v_terminal.id_negocio,
         'display_name', coalesce(v_terminal.nombre, v_profile ->> 'display_name'),
         'id_terminal', v_terminal.id,
         'tipo_terminal', v_terminal.tipo_terminal,
         'negocios', (select jsonb_build_object('bloqueado', n.bloqueado) from negocios n
                      where n.id = v_terminal.id_negocio),
         'empleados_negocio', '[]'::jsonb);
end
$$;

-- Re-keys an existing profile (found by e-mail or telephone) to a new sign-in id; the business owner
-- link and the staff rows follow through their foreign keys.
create or replace function fn_lp_rekey_profile(p_old text, p_new text) returns text
language plpgsql as $$
begin
  if p_old is null or p_old = p_new then
    return p_old;
  end if;
  if exists (select 1 from profiles where id = p_new) then
    raise exception 'Ya existe un perfil con ese usuario' using errcode = 'P0001';
  end if;
  update profiles set id = p_new where id = p_old;
  return p_new;
end
$$;

create or replace function fn_vincular_perfil_email(p_nuevo_uid text, p_email text) returns text
language sql as $$
  select fn_lp_rekey_profile((select id from profiles where lower(email) = lower(p_email) and id <> p_nuevo_uid
                              order by created_at limit 1), p_nuevo_uid)
$$;

create or replace function fn_vincular_perfil_telefono(p_nuevo_uid text, p_telefono text) returns text
language sql as $$
  select fn_lp_rekey_profile((select id from profiles
                              where right(regexp_replace(telefono, '\D', '', 'g'), 10)
                                    = right(regexp_replace(p_telefono, '\D', '', 'g'), 10)
                                and id <> p_nuevo_uid
                              order by created_at limit 1), p_nuevo_uid)
$$;
