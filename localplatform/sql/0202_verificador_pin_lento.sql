-- Offline PIN verifiers are slow to test and salted per business: PBKDF2-HMAC-SHA256 of the PIN under the
-- business's random salt, "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>". They no longer name the
-- employee, so a profile re-keyed by a phone or e-mail link keeps a working verifier. They reach only a device
-- of the business (a terminal, or the owner's or an administrator's own sign-in), never an operator's token.

create table if not exists korvel_private.sal_pin_negocio (
  id_negocio text primary key,
  sal bytea not null default extensions.gen_random_bytes(16),
  iteraciones integer not null default 40000
);
revoke all on korvel_private.sal_pin_negocio from public;

create or replace function korvel_private.pbkdf2_sha256(p_pin text, p_sal bytea, p_iteraciones integer)
returns text
language plpgsql immutable strict set search_path = public, korvel_private, extensions, pg_temp as $$
declare
  v_clave bytea := convert_to(p_pin, 'UTF8');
  v_u bytea := hmac(p_sal || '\x00000001'::bytea, v_clave, 'sha256');
  v_h text := encode(v_u, 'hex');
  -- The running XOR of the blocks, as four 64-bit words.
  t1 bigint := ('x' || substr(v_h, 1, 16))::bit(64)::bigint;
  t2 bigint := ('x' || substr(v_h, 17, 16))::bit(64)::bigint;
  t3 bigint := ('x' || substr(v_h, 33, 16))::bit(64)::bigint;
  t4 bigint := ('x' || substr(v_h, 49, 16))::bit(64)::bigint;
begin
  for i in 2..p_iteraciones loop
    v_u := hmac(v_u, v_clave, 'sha256');
    v_h := encode(v_u, 'hex');
    t1 := t1 # ('x' || substr(v_h, 1, 16))::bit(64)::bigint;
    t2 := t2 # ('x' || substr(v_h, 17, 16))::bit(64)::bigint;
    t3 := t3 # ('x' || substr(v_h, 33, 16))::bit(64)::bigint;
    t4 := t4 # ('x' || substr(v_h, 49, 16))::bit(64)::bigint;
  end loop;
  return lpad(to_hex(t1), 16, '0') || lpad(to_hex(t2), 16, '0') || lpad(to_hex(t3), 16, '0')
         || lpad(to_hex(t4), 16, '0');
end
$$;

create or replace function korvel_private.verificador_pin(p_id_negocio text, p_pin text) returns text
language plpgsql security definer set search_path = public, korvel_private, extensions, pg_temp as $$
declare
  v_sal sal_pin_negocio;
begin
  insert into sal_pin_negocio (id_negocio) values (p_id_negocio) on conflict do nothing;
  select * into v_sal from sal_pin_negocio where id_negocio = p_id_negocio;
  return 'pbkdf2-sha256$' || v_sal.iteraciones || '$' || encode(v_sal.sal, 'hex') || '$'
         || korvel_private.pbkdf2_sha256(btrim(p_pin), v_sal.sal, v_sal.iteraciones);
end
$$;
revoke execute on function korvel_private.pbkdf2_sha256(text, bytea, integer),
  korvel_private.verificador_pin(text, text) from public, anon, authenticated;

-- The old fast digests cannot be turned into the new form without the PIN: they go, and each employee's
-- verifier comes back the next time the PIN is set.
update korvel_private.secretos_empleado set offline_pin_verifier = null
where offline_pin_verifier is not null and offline_pin_verifier not like 'pbkdf2-sha256$%';

-- A PIN written in the clear is checked against the other staff of the business, hashed into the secret
-- table with its offline verifier, and never stored in the row. An empty or missing PIN leaves the stored
-- one as it is.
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
            case when v_pin is not null then korvel_private.verificador_pin(new.id_negocio, v_pin) end)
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

-- Whether the caller is a device of the business: one of its terminals, or the owner's or an administrator's
-- own sign-in. An operator's token (a PIN login) is not.
create or replace function korvel_private.es_dispositivo_del_negocio(p_id_negocio text) returns boolean
language sql stable security definer set search_path = public, korvel_private, pg_temp as $$
  with c as (select korvel_private.fn_lp_jwt_claims() as claims)
  select korvel_private.rol_api() not in ('anon', 'authenticated')
      or (nullif(claims ->> 'id_empleado', '') is null
          and ((coalesce(claims ->> 'is_terminal', 'false') = 'true' and claims ->> 'id_negocio' = p_id_negocio
                and exists (select 1 from terminales_negocio t
                            where t.firebase_uid_terminal = claims ->> 'sub' and t.id_negocio = p_id_negocio
                              and not coalesce(t.revocada, false)))
               or exists (select 1 from negocios n where n.id = p_id_negocio and n.id_profile = claims ->> 'sub')
               or exists (select 1 from profiles p where p.id = claims ->> 'sub' and p.id_negocio = p_id_negocio
                          and p.rol in ('admin', 'super_admin'))
               or exists (select 1 from empleados_negocio e where e.id = claims ->> 'sub'
                          and e.id_negocio = p_id_negocio and e.rol in ('admin', 'super_admin') and e.estado_acceso)))
  from c
$$;
grant execute on function korvel_private.es_dispositivo_del_negocio(text) to authenticated, service_role;

-- The staff list of a business for signed-in callers of that business; the offline verifiers only for its
-- devices (the field is left out for anyone else).
create or replace function fn_listar_empleados_pos(p_id_negocio text) returns jsonb
language plpgsql stable security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_con_verificadores boolean;
begin
  if not korvel_private.puede_negocio(p_id_negocio) then
    raise exception 'Solo los dispositivos del negocio pueden ver a su personal' using errcode = '42501';
  end if;
  v_con_verificadores := korvel_private.es_dispositivo_del_negocio(p_id_negocio);
  return (select coalesce(jsonb_agg((to_jsonb(e) - 'pin_acceso' - 'pin_erp')
                                    || jsonb_build_object('display_name', p.display_name)
                                    || case when v_con_verificadores
                                            then jsonb_build_object('offline_pin_verifier', s.offline_pin_verifier)
                                            else '{}'::jsonb end
                                    order by e.nombre_pos), '[]'::jsonb)
          from empleados_negocio e
          left join profiles p on p.id = e.id
          left join korvel_private.secretos_empleado s on s.id = e.id and s.id_negocio = e.id_negocio
          where e.id_negocio = p_id_negocio);
end
$$;
