-- Registering a business. An account asks for a business and the platform approves it: a business that anyone
-- but a super administrator creates is stored blocked, and only a super administrator changes that mark. A
-- profile takes the admin role only for a business the account owns (its `id_profile`). A super administrator
-- may create an active business directly for a customer.

-- A repeated request finds the account's newest pending business by it.
alter table negocios add column if not exists created_at timestamptz not null default now();

create or replace function korvel_private.es_super_admin() returns boolean
language sql stable security definer set search_path = public, korvel_private, pg_temp as $$
  select exists (select 1 from profiles p where p.id = korvel_private.uid() and p.rol = 'super_admin')
$$;

create or replace function korvel_private.fn_lp_negocio_pendiente() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
begin
  if current_user = 'authenticated' and not korvel_private.es_super_admin() then
    if tg_op = 'INSERT' then
      new.bloqueado := true;
      -- A new account asks for its first business before it has a profile: the owner's row comes first, bare,
      -- and the request then fills it.
      if new.id_profile = korvel_private.uid() then
        insert into profiles (id, rol) values (new.id_profile, 'cliente') on conflict (id) do nothing;
      end if;
    elsif new.bloqueado is distinct from old.bloqueado then
      raise exception 'Solo la plataforma aprueba o suspende un negocio' using errcode = '42501';
    end if;
  end if;
  return new;
end
$$;
drop trigger if exists negocios_pendiente_aprobacion on negocios;
create trigger negocios_pendiente_aprobacion before insert or update of bloqueado on negocios
  for each row execute function korvel_private.fn_lp_negocio_pendiente();

create or replace function korvel_private.fn_lp_perfil_administrador() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
begin
  if current_user = 'authenticated' and new.rol = 'admin' and new.id_negocio is not null
     and (tg_op = 'INSERT' or (old.rol, old.id_negocio) is distinct from (new.rol, new.id_negocio))
     and not exists (select 1 from negocios n where n.id = new.id_negocio and n.id_profile = korvel_private.uid()) then
    raise exception 'Solo el dueño del negocio puede ser su administrador' using errcode = '42501';
  end if;
  return new;
end
$$;

create or replace function fn_superadmin_crear_negocio_directo(
  p_nombre text, p_direccion text, p_telefono text, p_id_tipo_negocio text, p_latitud double precision,
  p_longitud double precision) returns json
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_id text := gen_random_uuid()::text;
begin
  if not korvel_private.es_super_admin() then
    raise exception 'Solo un super administrador crea negocios directamente' using errcode = '42501';
  end if;
  if coalesce(btrim(p_nombre), '') = '' then
    raise exception 'El negocio necesita un nombre' using errcode = '22023';
  end if;
  insert into negocios (id, nombre, direccion, telefono, id_tipo_negocio, latitud, longitud, bloqueado)
  values (v_id, btrim(p_nombre), btrim(p_direccion), p_telefono, nullif(p_id_tipo_negocio, ''), p_latitud, p_longitud,
          false);
  return json_build_object('id_negocio', v_id);
end
$$;
revoke all on function fn_superadmin_crear_negocio_directo(text, text, text, text, double precision, double precision)
  from public;
grant execute on function fn_superadmin_crear_negocio_directo(text, text, text, text, double precision,
  double precision) to authenticated, service_role;
